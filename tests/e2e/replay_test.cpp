// Recorded input replays the game it came from; a pause leaves no mark on the game; the settings file
// lives apart from the progress and a damaged one is set aside.
#include "RunGame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using e2e::GameLines;
using e2e::RunGame;
using e2e::Scratch;

// The game is played once by the bot and once from its record, and three things must agree: the
// exit status, the game's trace lines and the progress file. A fresh scratch directory for each
// case keeps stores and records apart.
TEST(Replay, ARecordedGameReplaysExactlyFromItsScript) {
    struct Case {
        const char* what;
        std::string args;  ///< the game as the bot played it (the replay drops the bot)
    };
    // Together the cases cover a race the bot should win, one it should lose with many missed
    // keys, and a run that goes on into a second game.
    const Case cases[] = {
        {"a quick win", "--level 1 --seed 4 --pace quick"},
        {"misses and a loss", "--level 9 --seed 11 --pace slow --miss-rate 0.4"},
        {"two levels through the restart control", "--level 3 --seed 8 --pace average --miss-rate 0.2 --games 2"},
    };
    for (const Case& c : cases) {
        Scratch s;
        const auto played =
            RunGame(s, c.args + " --autoplay --store " + s.Path("a.json") + " --record " + s.Path("game.script"),
                    SPELLRACE_BINARY, "played.jsonl");
        ASSERT_NE(played.status, 2) << c.what << ": " << played.output;
        const std::string record = s.Read("game.script");
        // A record without a single timed command would replay as an idle game, so this is checked
        // before anything is compared.
        ASSERT_NE(record.find("at "), std::string::npos) << c.what;
        // Each option is searched for with its leading space, so cutting it out leaves no gap:
        // "--level 1 --seed 4 --pace quick" becomes "--level 1 --seed 4". --autoplay needs no
        // removal, as it is added only to the recording run.
        std::string replayArgs = c.args;
        // The bot's own options go; the level, the seed and the number of games stay.
        for (const char* bot :
             {" --pace quick", " --pace slow", " --pace average", " --miss-rate 0.4", " --miss-rate 0.2"})
            if (const auto at = replayArgs.find(bot); at != std::string::npos)
                replayArgs.erase(at, std::string(bot).size());
        const auto replayed =
            RunGame(s, replayArgs + " --store " + s.Path("b.json") + " --script " + s.Path("game.script"),
                    SPELLRACE_BINARY, "replayed.jsonl");
        // Compared with the recorded run's status and not with 0, because one of the cases is
        // meant to be lost.
        EXPECT_EQ(replayed.status, played.status) << c.what << ": " << replayed.output;
        EXPECT_EQ(GameLines(replayed.trace), GameLines(played.trace)) << c.what;
        // The stores are compared as text, so progress must match down to its formatting.
        EXPECT_EQ(s.Read("b.json"), s.Read("a.json")) << c.what;
    }
}

/// Plays `args` with the bot and records it, then replays the record with --script alone (its header
/// names the game); both traces and stores, for comparing.
struct RecordAndReplay {
    e2e::Run played, replayed;
    std::string record, playedStore, replayedStore;
};
// Records with the bot, then replays into a second store. `args` reaches the recording run alone;
// the replay gets `replayArgs`, by default nothing, so the level, seed, frame, games and screen
// must all come from the record.
RecordAndReplay RecordThenReplay(const Scratch& s, const std::string& args, const std::string& replayArgs = "") {
    RecordAndReplay r;
    // The scratch directory may be used for many calls, and progress left by an earlier race would
    // give this one a different start. On the first call there is nothing to remove, and that
    // failure is ignored.
    std::remove(s.Path("a.json").c_str());
    std::remove(s.Path("b.json").c_str());
    r.played = RunGame(s, args + " --autoplay --store " + s.Path("a.json") + " --record " + s.Path("game.script"),
                       SPELLRACE_BINARY, "played.jsonl");
    // Read before the replay and kept in the result, since the next call in the same directory
    // writes over game.script.
    r.record = s.Read("game.script");
    r.replayed = RunGame(s, replayArgs + " --store " + s.Path("b.json") + " --script " + s.Path("game.script"),
                         SPELLRACE_BINARY, "replayed.jsonl");
    r.playedStore = s.Read("a.json");
    r.replayedStore = s.Read("b.json");
    return r;
}

TEST(Replay, EveryRecordReplaysToTheIdenticalTraceWithNothingButItself) {
    // Each level, at every pace, with misses: the bot's points land anywhere on the pad.
    const char* paces[] = {"quick", "average", "slow"};
    Scratch s;
    for (int level = 1; level <= 12; ++level)
        for (int seed = 1; seed <= 2; ++seed) {
            // Twelve levels with two seeds each make 24 races. A level meets two of the three
            // paces: level 1 runs slow with seed 8, as (1 + 1) % 3 is 2, then quick with seed 15.
            // Three levels in a row cover each pace.
            const std::string args = "--level " + std::to_string(level) + " --seed " +
                                     std::to_string(seed * 7 + level) + " --pace " + paces[(level + seed) % 3] +
                                     " --miss-rate 0.25";
            const RecordAndReplay r = RecordThenReplay(s, args);
            // An ASSERT, because a refused game leaves nothing worth replaying and the remaining
            // races would only repeat the failure.
            ASSERT_NE(r.played.status, 2) << args << ": " << r.played.output;
            EXPECT_EQ(r.replayed.status, r.played.status) << args << ": " << r.replayed.output;
            EXPECT_EQ(GameLines(r.replayed.trace), GameLines(r.played.trace)) << args;
            EXPECT_EQ(r.replayedStore, r.playedStore) << args;
        }
}

// Shuffles are taps on the pad's button, recorded as any other; the letters they move to come from
// the game's seeded random numbers, so the record replays them, and the words spelled after them, alike.
TEST(Replay, ARecordWithShufflesReplaysToTheIdenticalTrace) {
    Scratch s;
    // The shuffle button sits in the pad's lower right corner of the 540 × 960 screen.
    const std::string words = "at 0.5 tap 270 480\nat 1.6 word CAT\nat 4.2 word ACT\n";
    s.Write("plain.script", words);
    // The shuffles are added after the words although they happen earlier: the times decide, not
    // the order of the lines. One comes at 1 second, before CAT at 1.6, the other at 3.5, before
    // ACT at 4.2, so each word is spelled on a pad that has just been shuffled.
    s.Write("shuffles.script", words + "at 1 tap 450 875\nat 3.5 tap 450 875\n");
    // The same seed, length and words without the shuffles, kept for the last comparison of this
    // test.
    const auto plain =
        RunGame(s, "--level 1 --seed 4 --seconds 9 --store " + s.Path("c.json") + " --script " + s.Path("plain.script"),
                SPELLRACE_BINARY, "plain.jsonl");
    const auto played = RunGame(s,
                                "--level 1 --seed 4 --seconds 9 --store " + s.Path("a.json") + " --script " +
                                    s.Path("shuffles.script") + " --record " + s.Path("game.script"),
                                SPELLRACE_BINARY, "played.jsonl");
    ASSERT_EQ(played.status, 0) << played.output;
    // Three letters in each of the two words. A tap aimed at a letter's old place would miss and
    // lower the count.
    EXPECT_EQ(played.Count("event", "OnNewInputKey"), 6) << "both words spelled on the shuffled pad";
    // Level and seed are left to the record; the length is given again so that both runs stop at
    // the same moment.
    const auto replayed = RunGame(s, "--seconds 9 --store " + s.Path("b.json") + " --script " + s.Path("game.script"),
                                  SPELLRACE_BINARY, "replayed.jsonl");
    EXPECT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_EQ(GameLines(replayed.trace), GameLines(played.trace));
    // Shows that the shuffles did change the game. If they had no effect, the equal traces above
    // would say nothing about replaying them.
    EXPECT_NE(GameLines(plain.trace), GameLines(played.trace)) << "the words were drawn over other places";
}

TEST(Replay, ARecordKeepsTheFrameTheGamesAndTheScreenItWasPlayedWith) {
    struct Case {
        const char* what;
        std::string args;
        std::string script;  ///< input under the bot's, for the screen
    };
    // Each case changes something that the record's header or commands must carry, since the
    // replay is given no options for it.
    const Case cases[] = {
        {"a longer frame", "--level 2 --seed 5 --dt 0.025", ""},
        {"two games through the restart control", "--level 4 --seed 6 --games 2 --pace average", ""},
        // As the page's canvas is: its size in device pixels, set before the first frame.
        {"a phone's screen", "--level 6 --seed 3", "at 0 screen 745 1611\n"},
        {"a screen turned during the race", "--level 3 --seed 9", "at 4 screen 720 1280\n"},
    };
    for (const Case& c : cases) {
        Scratch s;
        std::string args = c.args;
        // The screen script goes to the recording run alone, beside the bot's own input. The
        // replay sees the screen only through game.script, both for a size set at the start and
        // for a turn in the middle of a race.
        if (!c.script.empty()) {
            s.Write("screen.script", c.script);
            args += " --script " + s.Path("screen.script");
        }
        const RecordAndReplay r = RecordThenReplay(s, args);
        ASSERT_NE(r.played.status, 2) << c.what << ": " << r.played.output;
        EXPECT_EQ(r.replayed.status, r.played.status) << c.what << ": " << r.replayed.output;
        // On a failure the first 400 characters of the record are printed too, enough to show its
        // header.
        EXPECT_EQ(GameLines(r.replayed.trace), GameLines(r.played.trace)) << c.what << "\n" << r.record.substr(0, 400);
    }
}

TEST(Replay, AReplayAskingForAnotherGameThanItsRecordsIsRefused) {
    Scratch s;
    const RecordAndReplay r = RecordThenReplay(s, "--level 2 --seed 5 --dt 0.02 --games 1");
    // Makes sure the record replays when nothing contradicts it, so that the refusals below can
    // only come from the option each case adds.
    ASSERT_EQ(r.replayed.status, r.played.status) << r.replayed.output;
    struct Case {
        const char* args;
        const char* message;
    };
    // Each case changes one value and leaves out the rest, so the message has to name that option,
    // with the record's value first and the asked one second.
    const Case cases[] = {
        {"--level 3", "the record was made with --level 2, not --level 3"},
        {"--seed 6", "the record was made with --seed 5, not --seed 6"},
        {"--dt 0.0166", "the record was made with --dt 0.02, not --dt 0.0166"},
        {"--games 2", "the record was made with --games 1, not --games 2"},
    };
    for (const Case& c : cases) {
        const auto run =
            RunGame(s, std::string(c.args) + " --store " + s.Path("c.json") + " --script " + s.Path("game.script"));
        EXPECT_EQ(run.status, 2) << c.args << ": " << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << ": " << run.output;
        // The header is checked against the options before the race, so not even the start of a
        // game may be traced.
        EXPECT_EQ(run.Count("event", "OnGameStart"), 0) << c.args;
    }
    // Options that agree with the record are welcome.
    const auto same =
        RunGame(s, "--level 2 --seed 5 --dt 0.02 --store " + s.Path("d.json") + " --script " + s.Path("game.script"));
    // Options are compared by value, and one left out, here --games, is simply taken from the
    // record.
    EXPECT_EQ(same.status, r.played.status) << same.output;
}

TEST(Replay, ABadRecordHeaderIsALineError) {
    struct Case {
        const char* header;
        const char* message;
    };
    // Each header has one thing wrong, so one message is expected. A day's race has level 0 beside
    // its day: with level 3 the two contradict each other, while with level 0 the check goes on to
    // the date or the progress. Most messages are given only by their beginning, as the test
    // searches for them within the output.
    const Case cases[] = {
        {"record version 1 seed 4 level 1 dt 0.02 games 1", "line 1: the record does not name its screen"},
        {"record version 1 seed 4 level 1000001 dt 0.02 games 1 screen 540 960",
         "line 1: the record's level \"1000001\" is not a level"},
        {"record version 1 seed 4 level 0 dt 0.02 games 1 screen 540 960 day 2027-02-30",
         "line 1: the record's day \"2027-02-30\" is not a date"},
        {"record version 1 seed 4 level 3 dt 0.02 games 1 screen 540 960 day 2027-01-05",
         "line 1: the record names a level and a day"},
        {"record version 1 seed 4 level 0 dt 0.02 games 1 screen 540 960 day 2027-01-05 progress 4",
         "line 1: the record's progress is that of a game begun in the loader scene or a day's race"},
        {"record version 1 seed 4 level 1 dt 0 games 1 screen 540 960",
         "line 1: the record's dt \"0\" is not a frame duration"},
        {"record version 1 seed 4 seed 5 level 1 dt 0.02 games 1 screen 540 960",
         "line 1: the record names its seed twice"},
        {"record version 1 seed 4 level 1 dt 0.02 games 1 screen 540", "line 1: the record's screen has no value"},
        {"record version 1 seed 4 level 1 dt 0.02 games 1 screen 540 960 pace 3",
         "line 1: unknown record field \"pace\""},
        {"record version 1 seed 4 level 1 dt 0.02 games 1 screen 540 960 scenes 0",
         "line 1: the record's scenes \"0\" is not a whole"},
        {"record version 1 seed 4 level 1 dt 0.02 games 1 screen 540 960 progress -3",
         "line 1: the record's progress \"-3\" is not a level"},
        {"record version 1 seed 4 level 0 dt 0.02 games 1 screen 540 960 progress 14",
         "line 1: the record's progress is that of a game begun in the loader scene"},
    };
    for (const Case& c : cases) {
        Scratch s;
        s.Write("bad.script", std::string(c.header) + "\nat 1 tap 270 480\n");
        const auto run = RunGame(s, "--store " + s.Path("c.json") + " --script " + s.Path("bad.script"));
        EXPECT_EQ(run.status, 2) << c.header;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.header << ": " << run.output;
    }
}

// The pause button sits at the top middle of the 540 × 960 screen; Resume in the middle of the overlay.
constexpr const char* kPauseAt = "270 65";
constexpr const char* kResumeAt = "270 365";

// `pauseAt` is whole script lines, not a position, and each must end in a newline, or the closing
// "at 6" would run into the last of them. It goes between the two words; an empty text gives the
// plain game.
std::string PlayScript(const std::string& pauseAt) {
    std::string script = "at 0.5 tap 270 480\nat 1 word CAT\n";
    if (!pauseAt.empty()) script += pauseAt;
    return script + "at 6 word ACT\n";
}

TEST(Replay, APauseAndResumeInOneMomentLeavesTheGameAsItWas) {
    Scratch s;
    s.Write("plain.script", PlayScript(""));
    // The button is pressed at 3 and let go at 3.05, and Resume is pressed and let go at 3.05 as
    // well, so the game stands still for no time and ACT at 6 seconds keeps its frame.
    s.Write("paused.script", PlayScript(std::string("at 3 down ") + kPauseAt + "\nat 3.05 up " + kPauseAt +
                                        "\nat 3.05 down " + kResumeAt + "\nat 3.05 up " + kResumeAt + "\n"));
    const std::string args = "--level 1 --seed 2 --seconds 12 --store " + s.Path("store.json") + " --script ";
    const auto plain = RunGame(s, args + s.Path("plain.script"), SPELLRACE_BINARY, "plain.jsonl");
    const auto paused = RunGame(s, args + s.Path("paused.script"), SPELLRACE_BINARY, "paused.jsonl");
    ASSERT_EQ(plain.status, 0) << plain.output;
    EXPECT_EQ(paused.status, 0) << paused.output;
    // Equal traces also mean that neither the pause nor the taps on its controls counted as input
    // to the race.
    EXPECT_EQ(GameLines(paused.trace), GameLines(plain.trace));
}

TEST(Replay, AHeadlessGameLeftPausedEndsWhereItStopped) {
    Scratch s;
    s.Write("paused.script", PlayScript(std::string("at 3 down ") + kPauseAt + "\nat 3.05 up " + kPauseAt + "\n"));
    // No --seconds is given: the run must notice by itself that it is paused for good, or this
    // test would not come to an end.
    const auto run =
        RunGame(s, "--level 1 --seed 2 --store " + s.Path("store.json") + " --script " + s.Path("paused.script"));
    EXPECT_EQ(run.status, 0) << run.output;
    // back() below is undefined on an empty trace, so this has to stop the test.
    ASSERT_FALSE(run.trace.empty());
    EXPECT_EQ(run.Count("text", "The game is paused and no input is left to resume it"), 1);
    // The last line's time is that of the pause, within 0.02 seconds, a little more than one frame
    // of 1/60. ACT at 6 seconds would have shown up as a much later time.
    EXPECT_NEAR(run.trace.back()["t"].get<double>(), 3.05, 0.02) << "the clock stood still from the pause";
    EXPECT_EQ(run.Count("event", "OnNewInputKey"), 3)
        << "the word spelled before the pause is committed; the later one never comes";
}

// The sound switch of the pause overlay, pressed during the race (the game is left paused).
const std::string kSoundOff =
    std::string("at 0.5 tap 270 480\nat 1 tap ") + kPauseAt + "\nat 1.05 down 270 580\nat 1.05 up 270 580\n";

TEST(Settings, TheSettingsFileIsItsOwnAndADamagedOneIsSetAside) {
    Scratch s;
    s.Write("store.json", "{\"CURRENT_LEVEL\": 2}\n");
    // The JSON is cut off in the middle of a value, as a write that was interrupted might leave
    // it.
    s.Write("settings.json", "{\"sound\": tru");
    s.Write("sound.script", kSoundOff);
    const auto run =
        RunGame(s, "--level 2 --seed 1 --store " + s.Path("store.json") + " --script " + s.Path("sound.script"));
    EXPECT_EQ(run.status, 0) << run.output;
    // An ASSERT, because the next line takes the first of these trace lines and needs it to be
    // there.
    ASSERT_EQ(run.Count("settings", "damaged"), 1);
    // The trace names the file the damaged settings were moved to, and the test follows that path
    // instead of assuming a name.
    const std::string kept = run.Lines("settings", "damaged")[0]["kept"];
    std::ifstream keptFile(kept);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(keptFile), {}), "{\"sound\": tru") << "kept whole";
    const auto settings = nlohmann::json::parse(s.Read("settings.json"));
    // The new file holds just the switch that was pressed, with 0 for off; nothing is salvaged
    // from the damaged text. The sound was therefore on before the press, as a game with no
    // readable settings has it.
    EXPECT_EQ(settings, (nlohmann::json{{"sound", 0}}));
    // The store began at level 2 and must still say so, with no key added: a press in the pause
    // overlay writes to the settings and not to the progress.
    EXPECT_EQ(nlohmann::json::parse(s.Read("store.json")), (nlohmann::json{{"CURRENT_LEVEL", 2}}))
        << "progress untouched";
    EXPECT_EQ(run.Count("setting", "sound"), 1);
}

// A lesson the race taught is kept in the settings file, beside the switches and apart from the
// progress; it is no switch, so the trace has no line for it and a replay is the same game.
TEST(Settings, ALessonShownIsKeptInTheSettingsFileAndIsNoSwitch) {
    Scratch s;
    s.Write("store.json", "{\"CURRENT_LEVEL\": 1}\n");
    // The first word, then a second while the rival runs: the runner waits for it.
    s.Write("words.script", "at 0.5 tap 270 480\nat 1 word CAT\nat 7 word ACT\n");
    const auto run =
        RunGame(s, "--level 1 --seed 1 --store " + s.Path("store.json") + " --script " + s.Path("words.script"));
    // Winning or losing are both fine here, since the race is played only for the lesson; status
    // 2, a refusal, is what must not happen.
    EXPECT_LE(run.status, 1) << run.output;
    // The whole file is compared, so the lesson must be there and no switch may be written along
    // with it, as none was pressed.
    EXPECT_EQ(nlohmann::json::parse(s.Read("settings.json")), (nlohmann::json{{"runnerWaitsShown", 1}}));
    EXPECT_FALSE(nlohmann::json::parse(s.Read("store.json")).contains("runnerWaitsShown"));
    EXPECT_EQ(run.Count("setting", "runnerWaitsShown"), 0);
}

TEST(Settings, WithoutAnOptionTheSettingsLiveUnderTheUsersConfigDirectory) {
    Scratch s;
    s.Write("sound.script", kSoundOff);
    // The command is written out so that it holds no --settings option. The variable before the
    // program's name applies to this one command, which keeps the game away from the real
    // configuration of whoever runs the tests; store and analytics are pointed into the scratch
    // directory for the same reason.
    const std::string cmd = "XDG_CONFIG_HOME=" + s.Path("config") + " " + SPELLRACE_BINARY +
                            " --headless --quiet --level 1 --seed 1 --store " + s.Path("store.json") + " --analytics " +
                            s.Path("a.jsonl") + " --script " + s.Path("sound.script") + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // The test writes nothing under "config", so this file and its "spellrace" directory can only
    // come from the game, which puts them below XDG_CONFIG_HOME.
    EXPECT_EQ(nlohmann::json::parse(s.Read("config/spellrace/settings.json")), (nlohmann::json{{"sound", 0}}));
}

}  // namespace
