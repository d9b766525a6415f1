// Recorded input replays the game it came from; a pause leaves no mark on the game; the settings file
// lives apart from the progress and a damaged one is set aside.
#include "RunGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using e2e::GameLines;
using e2e::RunGame;
using e2e::Scratch;

// Plays each case twice in one scratch folder, first with the bot recording its input, then from
// that recording alone. Exit status, game lines and final store must all agree, so anything in the
// game that depends on more than seed, options and input shows up here.
TEST(Replay, ARecordedGameReplaysExactlyFromItsScript) {
    struct Case {
        const char* what;
        std::string args;  ///< the game as the bot played it (the replay drops the bot)
    };
    const Case cases[] = {
        {"a quick win", "--level 1 --seed 4 --pace quick"},
        {"misses and a loss", "--level 9 --seed 11 --pace slow --miss-rate 0.4"},
        {"two levels through the restart control", "--level 3 --seed 8 --pace average --miss-rate 0.2 --games 2"},
    };
    for (const Case& c : cases) {
        Scratch s;
        // Each run has its own store and trace file. The replay must start from no store, as the
        // bot's game did, and both results are still needed for the comparisons at the end.
        const auto played = RunGame(s, c.args + " --autoplay --store " + s.Path("a.json") + " --record " + s.Path("game.script"),
                                    SPELLRACE_BINARY, "played.jsonl");
        // A win or a loss is equally good here, since the replay only has to end the same way.
        // Status 2 is what the game returns when it cannot find its content.
        ASSERT_NE(played.status, 2) << c.what << ": " << played.output;
        const std::string record = s.Read("game.script");
        ASSERT_NE(record.find("at "), std::string::npos) << c.what;
        // For the second case "--level 9 --seed 11 --pace slow --miss-rate 0.4" becomes "--level 9
        // --seed 11". Removal goes by exact text, so a case with a new pace or miss rate needs its
        // option added to the list below.
        std::string replayArgs = c.args;
        // The bot's own options go; the level, the seed and the number of games stay.
        for (const char* bot : {" --pace quick", " --pace slow", " --pace average", " --miss-rate 0.4", " --miss-rate 0.2"})
            if (const auto at = replayArgs.find(bot); at != std::string::npos) replayArgs.erase(at, std::string(bot).size());
        const auto replayed = RunGame(s, replayArgs + " --store " + s.Path("b.json") + " --script " + s.Path("game.script"),
                                      SPELLRACE_BINARY, "replayed.jsonl");
        EXPECT_EQ(replayed.status, played.status) << c.what << ": " << replayed.output;
        EXPECT_EQ(GameLines(replayed.trace), GameLines(played.trace)) << c.what;
        EXPECT_EQ(s.Read("b.json"), s.Read("a.json")) << c.what;
    }
}

// The pause button sits at the top middle of the 540 × 960 screen; Resume in the middle of the overlay.
constexpr const char* kPauseAt = "270 65";
constexpr const char* kResumeAt = "270 365";

// Builds a script that spells CAT at 1 s and ACT at 6 s. `pauseAt` is not a position but whole
// script lines, each ending in a newline, with times between those two.
std::string PlayScript(const std::string& pauseAt) {
    std::string script = "at 0.5 tap 270 480\nat 1 word CAT\n";
    if (!pauseAt.empty()) script += pauseAt;
    return script + "at 6 word ACT\n";
}

TEST(Replay, APauseAndResumeInOneMomentLeavesTheGameAsItWas) {
    Scratch s;
    s.Write("plain.script", PlayScript(""));
    // Pause is released and Resume pressed and released all at 3.05, so no game time lies between
    // them and the later word still comes at 6 s in both runs.
    s.Write("paused.script", PlayScript(std::string("at 3 down ") + kPauseAt + "\nat 3.05 up " + kPauseAt + "\nat 3.05 down " +
                                        kResumeAt + "\nat 3.05 up " + kResumeAt + "\n"));
    const std::string args = "--level 1 --seed 2 --seconds 12 --store " + s.Path("store.json") + " --script ";
    const auto plain = RunGame(s, args + s.Path("plain.script"), SPELLRACE_BINARY, "plain.jsonl");
    const auto paused = RunGame(s, args + s.Path("paused.script"), SPELLRACE_BINARY, "paused.jsonl");
    ASSERT_EQ(plain.status, 0) << plain.output;
    EXPECT_EQ(paused.status, 0) << paused.output;
    EXPECT_EQ(GameLines(paused.trace), GameLines(plain.trace));
}

TEST(Replay, AHeadlessGameLeftPausedEndsWhereItStopped) {
    Scratch s;
    s.Write("paused.script", PlayScript(std::string("at 3 down ") + kPauseAt + "\nat 3.05 up " + kPauseAt + "\n"));
    // No --seconds is given: the run has to end by itself once the script has nothing left that
    // could resume it.
    const auto run = RunGame(s, "--level 1 --seed 2 --store " + s.Path("store.json") + " --script " + s.Path("paused.script"));
    EXPECT_EQ(run.status, 0) << run.output;
    ASSERT_FALSE(run.trace.empty());
    EXPECT_EQ(run.Count("text", "The game is paused and no input is left to resume it"), 1);
    EXPECT_NEAR(run.trace.back()["t"].get<double>(), 3.05, 0.02) << "the clock stood still from the pause";
    // CAT gives one event per letter, hence 3; ACT at 6 s would have made it 6.
    EXPECT_EQ(run.Count("event", "OnNewInputKey"), 3) << "the word spelled before the pause is committed; the later one never comes";
}

// The sound switch of the pause overlay, pressed during the race (the game is left paused).
const std::string kSoundOff = std::string("at 0.5 tap 270 480\nat 1 tap ") + kPauseAt + "\nat 1.05 down 270 580\nat 1.05 up 270 580\n";

TEST(Settings, TheSettingsFileIsItsOwnAndADamagedOneIsSetAside) {
    Scratch s;
    s.Write("store.json", "{\"CURRENT_LEVEL\": 2}\n");
    // The JSON breaks off inside a value, so it cannot be parsed.
    s.Write("settings.json", "{\"sound\": tru");
    s.Write("sound.script", kSoundOff);
    const auto run = RunGame(s, "--level 2 --seed 1 --store " + s.Path("store.json") + " --script " + s.Path("sound.script"));
    EXPECT_EQ(run.status, 0) << run.output;
    ASSERT_EQ(run.Count("settings", "damaged"), 1);
    const std::string kept = run.Lines("settings", "damaged")[0]["kept"];
    std::ifstream keptFile(kept);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(keptFile), {}), "{\"sound\": tru") << "kept whole";
    const auto settings = nlohmann::json::parse(s.Read("settings.json"));
    EXPECT_EQ(settings, (nlohmann::json{{"sound", 0}}));
    // --level 2 equals the stored level, so storing the chosen level at the start changes nothing
    // and the whole file can be compared.
    EXPECT_EQ(nlohmann::json::parse(s.Read("store.json")), (nlohmann::json{{"CURRENT_LEVEL", 2}})) << "progress untouched";
    EXPECT_EQ(run.Count("setting", "sound"), 1);
}

TEST(Settings, WithoutAnOptionTheSettingsLiveUnderTheUsersConfigDirectory) {
    Scratch s;
    s.Write("sound.script", kSoundOff);
    // The command is written out here and names no settings file, leaving the game to work out the
    // path from XDG_CONFIG_HOME, which is set for this one process only.
    const std::string cmd = "XDG_CONFIG_HOME=" + s.Path("config") + " " + SPELLRACE_BINARY +
                            " --headless --quiet --level 1 --seed 1 --store " + s.Path("store.json") + " --analytics " +
                            s.Path("a.jsonl") + " --script " + s.Path("sound.script") + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // The test makes no config folder itself, so the game has to create the directories before it
    // saves the switch.
    EXPECT_EQ(nlohmann::json::parse(s.Read("config/spellrace/settings.json")), (nlohmann::json{{"sound", 0}}));
}

}  // namespace
