// Each won level keeps its fastest run beside the progress file, as a record that replays that race.
#include "RunGame.h"

#include "app/GhostLink.h"
#include "app/Script.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using e2e::PlayerRace;
using e2e::RunGame;
using e2e::Scratch;
using nlohmann::json;

TEST(BestRun, AWonLevelKeepsItsRunUntilAFasterWinReplacesIt) {
    Scratch s;
    const std::string store = s.Path("data/progress.json");
    const std::string kept = "data/records/Level3.script";
    struct Play {
        const char* pace;
        int status;
        bool replaces;
    };
    // Level 3, seed 2: the quick bot crosses the finish line first, the slow one last; all three win.
    const Play plays[] = {{"average", 0, true}, {"quick", 0, true}, {"slow", 0, false}};
    std::string before;
    int stars = 0;
    for (const Play& p : plays) {
        const auto run =
            RunGame(s, std::string("--level 3 --seed 2 --autoplay --pace ") + p.pace + " --store " + store);
        ASSERT_EQ(run.status, p.status) << p.pace << ": " << run.output;
        const std::string now = s.Read(kept);
        ASSERT_NE(now.find("\nrecord version "), std::string::npos) << p.pace << ": " << now.substr(0, 200);
        EXPECT_EQ(now != before, p.replaces) << p.pace;
        before = now;
        // The stats beside the progress keep the kept run's time as the level's best, and its best stars.
        const json level = json::parse(s.Read("data/stats.json"))["levels"]["3"];
        EXPECT_DOUBLE_EQ(level["bestTime"].get<double>(), *app::LoadScript(s.Path(kept))->recorded->finish) << p.pace;
        EXPECT_GE(level["stars"].get<int>(), std::max(stars, 1)) << p.pace;
        stars = level["stars"].get<int>();
    }
    // The kept run replays and is raced on the store that keeps it: a win replaces it whole, so reading
    // it is no clash. Its replay is no faster than itself.
    const auto replayed = RunGame(s, "--store " + store + " --script " + s.Path(kept));
    EXPECT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_EQ(s.Read(kept), before);
    // A loss keeps nothing, and leaves the kept run of another level alone.
    s.Write("idle.script", "at 0.5 tap 270 480\n");
    const auto lost = RunGame(s, "--level 2 --seed 2 --store " + store + " --script " + s.Path("idle.script"));
    EXPECT_EQ(lost.status, 1) << lost.output;
    EXPECT_EQ(s.Read("data/records/Level2.script"), "");
    EXPECT_EQ(s.Read(kept), before);
}

TEST(BestRun, TheKeptRunReplaysItsRaceAlsoWhenTheLevelWasOpenedByTheLoader) {
    Scratch s;
    // An empty store: the loader opens Level 1, later than a game begun there would.
    const auto played = RunGame(s, "--seed 4 --autoplay --pace quick --store " + s.Path("data/progress.json"),
                                SPELLRACE_BINARY, "played.jsonl");
    ASSERT_EQ(played.status, 0) << played.output;
    const std::string record = s.Read("data/records/Level1.script");
    EXPECT_NE(record.find(" level 1 "), std::string::npos) << record.substr(0, 200);
    const auto replayed =
        RunGame(s, "--store " + s.Path("b.json") + " --script " + s.Path("data/records/Level1.script"),
                SPELLRACE_BINARY, "replayed.jsonl");
    EXPECT_EQ(replayed.status, 0) << replayed.output;
    ASSERT_FALSE(PlayerRace(played.trace).empty());
    EXPECT_EQ(PlayerRace(replayed.trace), PlayerRace(played.trace));
}

/// Every happening of the level scene `scene` in `trace`, as "frame event payload", frames counted
/// from the scene's opening, to its outcome: what a replay of the level must repeat.
std::vector<std::string> LevelHappenings(const std::vector<nlohmann::json>& trace, const std::string& scene) {
    std::vector<std::string> out;
    int64_t opened = -1;
    for (const auto& l : trace) {
        if (l.value("scene", "") == scene) opened = l["frame"];
        if (opened < 0) continue;
        const int64_t frame = l["frame"].get<int64_t>() - opened;
        if (l.contains("event"))
            out.push_back(std::to_string(frame) + " " + l["event"].get<std::string>() + " " +
                          l.value("payload", json()).dump());
        if (l.contains("outcome")) {
            out.push_back(std::to_string(frame) + " " + l["outcome"].get<std::string>());
            return out;
        }
    }
    return out;
}

// A kept run replays its level's race as it was, the player's and the AI's to the outcome, also when
// the level was opened from the menu, after other levels, or as a level past the last one (whose AI
// types at the pace of the stored level).
TEST(BestRun, AKeptRunReplaysItsRaceAfterWhatCameBefore) {
    struct Case {
        const char* name;
        const char* stored;  ///< the store before the game; empty: none
        const char* games;
        std::vector<int> levels;
        const char* header;  ///< in the kept run of the last level
    };
    const Case cases[] = {
        {"eight levels from the menu", "", "8", {1, 2, 3, 4, 5, 6, 7, 8}, " scenes 8 "},
        {"a level past the last",
         "{\"CURRENT_LEVEL\": 14, \"LAST_RANDOM_LEVEL\": 3}",
         "1",
         {3},
         " scenes 1 progress 14 "},
    };
    for (const Case& c : cases) {
        Scratch s;
        std::filesystem::create_directory(s.Path("data"));
        if (*c.stored) s.Write("data/progress.json", c.stored);
        const auto played = RunGame(s,
                                    std::string("--seed 4 --autoplay --pace quick --games ") + c.games + " --store " +
                                        s.Path("data/progress.json"),
                                    SPELLRACE_BINARY, "played.jsonl");
        ASSERT_EQ(played.status, 0) << c.name << ": " << played.output;
        std::string kept;
        for (const int level : c.levels) {
            kept = "data/records/Level" + std::to_string(level) + ".script";
            ASSERT_NE(s.Read(kept), "") << c.name << ": Level " << level << " was not won";
            const auto replayed = RunGame(s, "--store " + s.Path("replay.json") + " --script " + s.Path(kept),
                                          SPELLRACE_BINARY, "replayed.jsonl");
            EXPECT_EQ(replayed.status, 0) << c.name << ", Level " << level << ": " << replayed.output;
            const std::string scene = "Level" + std::to_string(level);
            EXPECT_EQ(LevelHappenings(replayed.trace, scene), LevelHappenings(played.trace, scene))
                << c.name << ", " << scene;
        }
        EXPECT_NE(s.Read(kept).find(c.header), std::string::npos) << c.name << ": " << s.Read(kept).substr(0, 200);
    }
}

// What lies where a level's run is kept blocks no later best unless this game races it: a run of an
// earlier version stays (and is raced, its link read), anything else is replaced by the next win.
TEST(BestRun, AKeptRunTheGameCannotRaceIsReplacedByTheNextWin) {
    Scratch s;
    const std::string win = "--level 3 --seed 2 --autoplay --pace slow --store ";
    ASSERT_EQ(RunGame(s, win + s.Path("won/progress.json")).status, 0);
    const std::string run = s.Read("won/records/Level3.script");
    // The run, edited as another game would have kept it, and faster than any win.
    const auto keptBy = [&run](const std::string& field, const std::string& value) {
        std::string text = run;
        const auto replace = [&text](const std::string& name, const std::string& to) {
            const size_t at = text.find(" " + name + " ") + name.size() + 2;
            text.replace(at, text.find_first_of(" \n", at) - at, to);
        };
        replace(field, value);
        replace("finish", "0.5");
        return text;
    };
    struct Case {
        const char* name;
        std::string kept;
        bool replaced;
    };
    const Case cases[] = {
        {"not a record", "at 1 tap 270 480\n", true},
        {"a run of another level", keptBy("level", "2"), true},
        {"a run of a later version", keptBy("version", "9.9.9"), true},
        {"a run of an earlier version", keptBy("version", "0.9.9"), false},
    };
    for (const Case& c : cases) {
        Scratch t;
        std::filesystem::create_directories(t.Path("data/records"));
        t.Write("data/records/Level3.script", c.kept);
        const auto won = RunGame(t, win + t.Path("data/progress.json"));
        ASSERT_EQ(won.status, 0) << c.name << ": " << won.output;
        EXPECT_EQ(t.Read("data/records/Level3.script") != c.kept, c.replaced) << c.name;
        if (c.replaced) continue;
        t.Write("idle.script", "at 1 tap 270 480\n");
        const auto raced = RunGame(
            t, "--level 3 --ghost best --script " + t.Path("idle.script") + " --store " + t.Path("data/progress.json"));
        EXPECT_EQ(raced.status, 1) << c.name << ": " << raced.output;
        const auto link = app::GhostLinkOfFile(t.Path("data/records/Level3.script"));
        ASSERT_TRUE(link) << c.name << ": " << link.why();
        EXPECT_EQ(app::ReadGhostLink(*link, SPELLRACE_VERSION).value_or(""), c.kept) << c.name;
    }
}

TEST(BestRun, GamesWinningAtOnceOnStoresInOneFolderKeepTheFastestWhole) {
    // As the balance tool plays: a store each, all in one folder, so one records folder for all.
    constexpr int kGames = 8;
    const auto game = [](const Scratch& s, int seed) {
        return std::string(SPELLRACE_BINARY) + " --headless --quiet --level 3 --autoplay --seed " +
               std::to_string(seed) + " --store " + s.Path("store" + std::to_string(seed) + ".json") + " --analytics " +
               s.Path("analytics.jsonl") + " --settings " + s.Path("settings.json") + " > " +
               s.Path("out" + std::to_string(seed)) + " 2>&1";
    };
    const auto finish = [](const Scratch& s) {
        return app::LoadScript(s.Path("records/Level3.script"))
            .value_or({})
            .recorded.value_or(app::RecordedGame{})
            .finish.value_or(-1);
    };
    // Each game's own finish, alone.
    std::vector<double> finishes;
    for (int seed = 1; seed <= kGames; ++seed) {
        Scratch alone;
        ASSERT_EQ(std::system(game(alone, seed).c_str()), 0) << alone.Read("out" + std::to_string(seed));
        finishes.push_back(finish(alone));
    }
    ASSERT_GT(*std::max_element(finishes.begin(), finishes.end()), *std::min_element(finishes.begin(), finishes.end()))
        << "the games must not all be as fast";
    for (int round = 0; round < 3; ++round) {
        Scratch s;
        // What replacements cut short by a kill leave (a game that ended, or a version that used one name).
        std::filesystem::create_directory(s.Path("records"));
        s.Write("records/Level3.script.tmp", "# spellrace rec");
        s.Write("records/Level3.script.tmp-2147483647-1", "# spellrace rec");
        std::string all;
        for (int seed = 1; seed <= kGames; ++seed) all += game(s, seed) + " &\n";
        ASSERT_EQ(std::system((all + "wait\n").c_str()), 0);
        for (int seed = 1; seed <= kGames; ++seed) {
            const std::string output = s.Read("out" + std::to_string(seed));
            EXPECT_EQ(output.find("warning"), std::string::npos)
                << "round " << round << ", seed " << seed << ": " << output;
        }
        EXPECT_EQ(finish(s), *std::min_element(finishes.begin(), finishes.end())) << "round " << round;
        std::vector<std::string> records;
        for (const auto& f : std::filesystem::directory_iterator(s.Path("records")))
            records.push_back(f.path().filename().string());
        EXPECT_EQ(records, std::vector<std::string>{"Level3.script"})
            << "round " << round << ": no temporary file is left";
    }
}

}  // namespace
