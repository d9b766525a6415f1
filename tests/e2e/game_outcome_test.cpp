// Whole games through the binary: a race the AI wins, and one the autoplay bot wins and restarts.
#include "RunGame.h"

#include <gtest/gtest.h>

#include <algorithm>

using e2e::RunGame;
using e2e::Scratch;

namespace {

/// Index of the first trace line matching, or -1.
int IndexOf(const e2e::Run& run, const std::string& key, const nlohmann::json& value, int from = 0) {
    for (size_t i = static_cast<size_t>(from); i < run.trace.size(); ++i)
        if (run.trace[i].contains(key) && run.trace[i][key] == value) return static_cast<int>(i);
    return -1;
}

}  // namespace

TEST(GameOutcome, WithoutWordsTheAIWinsAndThePlayerLosesOnce) {
    Scratch s;
    s.Write("tap.script", "at 0.5 tap 270 480\n");
    const auto run = RunGame(
        s, "--store " + s.Path("store.json") + " --level 1 --seed 2 --seconds 40 --script " + s.Path("tap.script"));
    ASSERT_EQ(run.status, 1) << run.output;
    EXPECT_GT(run.Count("event", "OnNewInputAI"), 0);
    EXPECT_EQ(run.Count("event", "OnNewInputAI"), run.Count("event", "OnMovePlayerAI"));
    EXPECT_GT(run.Count("event", "OnBoxDroppedAI"), 0);
    EXPECT_EQ(run.Count("event", "OnLevelFail"), 1);
    const auto reports = run.Lines("analytics", "level_finished");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["completed"], false);

    const int endAI = IndexOf(run, "event", "OnLevelEndAI");
    const int failWrite = IndexOf(run, "key", "LEVEL_FAIL");
    const int shown = IndexOf(run, "outcome", "lose");
    ASSERT_GE(endAI, 0);
    ASSERT_GT(failWrite, endAI);
    ASSERT_GT(shown, failWrite);
    EXPECT_EQ(run.trace[failWrite]["value"], 1);
    EXPECT_EQ(run.trace[shown]["frame"].get<int>() - run.trace[endAI]["frame"].get<int>(), 60);
    EXPECT_EQ(run.Count("key", "DIAMONDS"), 0);
    EXPECT_EQ(IndexOf(run, "key", "CURRENT_LEVEL", endAI), -1) << "a loss leaves the level as it was";

    // The AI ends its run on a bonus tile and stays there.
    const int finishAI = IndexOf(run, "event", "OnLevelFinishAI");
    ASSERT_GT(finishAI, endAI);
    EXPECT_EQ(IndexOf(run, "event", "OnBoxDroppedAI", finishAI), -1);
    EXPECT_EQ(run.Count("event", "OnLevelFinishAI"), 1);
}

TEST(GameOutcome, TheBotWinsFromAnEmptyStoreAndTheRestartOpensTheNextLevel) {
    Scratch s;
    const auto run = RunGame(s, "--store " + s.Path("store.json") + " --seed 5 --autoplay --games 2");
    ASSERT_EQ(run.Count("scene", "Level1"), 1) << run.output;
    const int success = IndexOf(run, "event", "OnLevelSuccess");
    ASSERT_GE(success, 0) << run.output;

    // Boxes for keys, the stack lifting the avatar, drops at obstacles, diamonds with their place on the
    // player's lane, and the finish line before the level-end area.
    EXPECT_EQ(run.Count("event", "OnNewInputKey"), run.Count("event", "OnMovePlayerStack"));
    EXPECT_GT(run.Count("event", "OnMovePlayer"), 0);
    EXPECT_GT(run.Count("event", "OnBoxDropped"), 0);
    for (const auto& d : run.Lines("event", "OnCollectDiamond")) {
        ASSERT_EQ(d["payload"].size(), 3u);
        EXPECT_EQ(d["payload"][0], 0.0);
    }
    const int finishLine = IndexOf(run, "event", "OnLevelEnd");
    ASSERT_GE(finishLine, 0);
    const int endAI = IndexOf(run, "event", "OnLevelEndAI");
    EXPECT_TRUE(endAI == -1 || endAI > success) << "the player crossed first";

    // The next level is stored before the level is reported finished.
    const int levelWrite = IndexOf(run, "key", "CURRENT_LEVEL");
    const int finish = IndexOf(run, "event", "OnLevelFinish");
    ASSERT_GT(levelWrite, finishLine);
    EXPECT_EQ(run.trace[levelWrite]["value"], 2);
    EXPECT_LT(levelWrite, finish);
    EXPECT_LT(finish, success);

    const int diamonds =
        static_cast<int>(std::count_if(run.trace.begin(), run.trace.begin() + success, [](const auto& l) {
            return l.contains("event") && l["event"] == "OnCollectDiamond";
        }));
    const int diamondWrite = IndexOf(run, "key", "DIAMONDS");
    ASSERT_GE(diamondWrite, 0);
    EXPECT_EQ(run.trace[diamondWrite]["value"], diamonds);
    const int failWrite = IndexOf(run, "key", "LEVEL_FAIL");
    ASSERT_GE(failWrite, 0);
    EXPECT_EQ(run.trace[failWrite]["value"], 0);

    // The win's three writes reach the disk together: one save, after the last of them, in their frame.
    const int frame = run.trace[levelWrite]["frame"];
    std::vector<int> saves;
    for (int i = 0; i < static_cast<int>(run.trace.size()); ++i)
        if (run.trace[i].value("store", "") == "save" && run.trace[i]["frame"] == frame) saves.push_back(i);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(run.trace[diamondWrite]["frame"], frame);
    EXPECT_EQ(run.trace[failWrite]["frame"], frame);
    EXPECT_GT(saves[0], std::max({levelWrite, diamondWrite, failWrite}));
    EXPECT_GT(saves[0], success);

    const int shown = IndexOf(run, "outcome", "win");
    ASSERT_GT(shown, success);
    EXPECT_EQ(run.trace[shown]["frame"].get<int>() - run.trace[success]["frame"].get<int>(), 60);
    const int report = IndexOf(run, "analytics", "level_finished");
    ASSERT_GT(report, success);
    EXPECT_EQ(run.trace[report]["completed"], true);
    EXPECT_EQ(run.trace[report]["score"], diamonds);

    // The bot presses the win view's control: the stored level opens.
    const int next = IndexOf(run, "scene", "Level2");
    EXPECT_GT(next, shown);
    // The second game may have been won too.
    EXPECT_GE(nlohmann::json::parse(s.Read("store.json")).value("CURRENT_LEVEL", 0), 2);
}

TEST(GameOutcome, ExitStatusTellsTheOutcome) {
    struct Case {
        const char* name;
        std::string args;
        int status;
    };
    Scratch s;
    s.Write("tap.script", "at 0.5 tap 270 480\n");
    const std::vector<Case> cases = {
        {"won", "--autoplay --level 1 --seed 5", 0},
        {"lost", "--level 1 --seed 2 --until end --script " + s.Path("tap.script"), 1},
        {"timed out", "--level 1 --seed 2 --until win --seconds 2", 3},
        {"ran its time", "--level 1 --seed 2 --seconds 2", 0},
    };
    for (const auto& c : cases) {
        Scratch run;
        const auto r = RunGame(run, "--store " + run.Path("store.json") + " " + c.args);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.output;
    }
}

// --level N plays as if the store held N: the report's label follows the level played. Playing an
// earlier level never takes the stored progress back: nothing is written at the start, a loss leaves
// the store as it was and a win stores the larger of the stored level and N+1.
TEST(GameOutcome, AChosenLevelIsPlayedWithoutTakingTheStoredProgressBack) {
    struct Case {
        const char* name;
        const char* stored;  ///< the store file before the run; empty: none
        int level;
        bool win;
        std::vector<int> levelWrites;  ///< every value written to CURRENT_LEVEL
        int storedAfter;
    };
    const std::vector<Case> cases = {
        {"a fresh store", "", 3, true, {4}, 4},
        {"the stored level", "{\"CURRENT_LEVEL\": 5}", 5, true, {6}, 6},
        {"an earlier level won", "{\"CURRENT_LEVEL\": 7, \"DIAMONDS\": 38}", 2, true, {7}, 7},
        {"an earlier level lost", "{\"CURRENT_LEVEL\": 7, \"DIAMONDS\": 38}", 2, false, {}, 7},
        {"the level just below won", "{\"CURRENT_LEVEL\": 4}", 3, true, {4}, 4},
        {"a later level won", "{\"CURRENT_LEVEL\": 2}", 9, true, {10}, 10},
    };
    for (const Case& c : cases) {
        Scratch s;
        if (*c.stored) s.Write("store.json", c.stored);
        s.Write("tap.script", "at 0.5 tap 270 480\n");
        const std::string play = c.win ? "--autoplay" : "--until end --script " + s.Path("tap.script");
        const auto run =
            RunGame(s, "--store " + s.Path("store.json") + " --seed 5 " + play + " --level " + std::to_string(c.level));
        ASSERT_EQ(run.status, c.win ? 0 : 1) << c.name << ": " << run.output;
        const auto started = run.Lines("analytics", "level_started");
        ASSERT_EQ(started.size(), 1u) << c.name;
        EXPECT_EQ(started[0]["label"], "Level " + std::to_string(c.level)) << c.name;
        std::vector<int> levelWrites;
        for (const auto& l : run.Lines("key", "CURRENT_LEVEL")) levelWrites.push_back(l["value"]);
        EXPECT_EQ(levelWrites, c.levelWrites) << c.name;
        const std::string after = s.Read("store.json");
        const int storedAfter = after.empty() ? 1 : nlohmann::json::parse(after).value("CURRENT_LEVEL", 1);
        EXPECT_EQ(storedAfter, c.storedAfter) << c.name << ": " << after;
    }
}

// A run cut short by time still says how many diamonds the level had collected.
TEST(GameOutcome, ATimedOutRunReportsTheDiamondsCollectedSoFar) {
    Scratch s;
    const auto run =
        RunGame(s, "--store " + s.Path("store.json") + " --seed 5 --autoplay --level 1 --until win --seconds 8");
    ASSERT_EQ(run.status, 3) << run.output;
    const int collected = run.Count("event", "OnCollectDiamond");
    ASSERT_GT(collected, 0) << "the bot collects diamonds in its first seconds";
    EXPECT_NE(run.output.find("Level1 timeout diamonds=" + std::to_string(collected) + " "), std::string::npos)
        << run.output;
}
