// Each won level keeps its fastest run beside the progress file, as a record that replays that race.
#include "RunGame.h"

#include "app/Script.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using e2e::PlayerRace;
using e2e::RunGame;
using e2e::Scratch;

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
    for (const Play& p : plays) {
        const auto run = RunGame(s, std::string("--level 3 --seed 2 --autoplay --pace ") + p.pace + " --store " + store);
        ASSERT_EQ(run.status, p.status) << p.pace << ": " << run.output;
        const std::string now = s.Read(kept);
        ASSERT_NE(now.find("\nrecord version "), std::string::npos) << p.pace << ": " << now.substr(0, 200);
        EXPECT_EQ(now != before, p.replaces) << p.pace;
        before = now;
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
    const auto played = RunGame(s, "--seed 4 --autoplay --pace quick --store " + s.Path("data/progress.json"), SPELLRACE_BINARY,
                                "played.jsonl");
    ASSERT_EQ(played.status, 0) << played.output;
    const std::string record = s.Read("data/records/Level1.script");
    EXPECT_NE(record.find(" level 1 "), std::string::npos) << record.substr(0, 200);
    const auto replayed = RunGame(s, "--store " + s.Path("b.json") + " --script " + s.Path("data/records/Level1.script"),
                                  SPELLRACE_BINARY, "replayed.jsonl");
    EXPECT_EQ(replayed.status, 0) << replayed.output;
    ASSERT_FALSE(PlayerRace(played.trace).empty());
    EXPECT_EQ(PlayerRace(replayed.trace), PlayerRace(played.trace));
}

TEST(BestRun, GamesWinningAtOnceOnStoresInOneFolderKeepTheFastestWhole) {
    // As the balance tool plays: a store each, all in one folder, so one records folder for all.
    constexpr int kGames = 8;
    const auto game = [](const Scratch& s, int seed) {
        return std::string(SPELLRACE_BINARY) + " --headless --quiet --level 3 --autoplay --seed " + std::to_string(seed) + " --store " +
               s.Path("store" + std::to_string(seed) + ".json") + " --analytics " + s.Path("analytics.jsonl") + " --settings " +
               s.Path("settings.json") + " > " + s.Path("out" + std::to_string(seed)) + " 2>&1";
    };
    const auto finish = [](const Scratch& s) {
        return app::LoadScript(s.Path("records/Level3.script")).recorded.value_or(app::RecordedGame{}).finish.value_or(-1);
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
            EXPECT_EQ(output.find("warning"), std::string::npos) << "round " << round << ", seed " << seed << ": " << output;
        }
        EXPECT_EQ(finish(s), *std::min_element(finishes.begin(), finishes.end())) << "round " << round;
        std::vector<std::string> records;
        for (const auto& f : std::filesystem::directory_iterator(s.Path("records"))) records.push_back(f.path().filename().string());
        EXPECT_EQ(records, std::vector<std::string>{"Level3.script"}) << "round " << round << ": no temporary file is left";
    }
}

}  // namespace
