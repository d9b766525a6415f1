// Start-up through the loader: the level choice from the store, and a damaged store.
#include "RunGame.h"

#include <gtest/gtest.h>

using e2e::RunGame;
using e2e::Scratch;

// The store file is never created before the run, so the level has to come from defaults; the zero
// count of "set" lines checks that choosing it writes nothing back.
TEST(Startup, EmptyStoreOpensLevelOneThroughTheLoader) {
    Scratch s;
    const auto run = RunGame(s, "--store " + s.Path("store.json") + " --seconds 1 --seed 1");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_EQ(run.Count("text", "currentLevel Auto: 1"), 1);
    EXPECT_EQ(run.Count("scene", "Level1"), 1);
    EXPECT_EQ(run.Count("label", "Level 1"), 1);
    EXPECT_EQ(run.Count("store", "set"), 0);
}

TEST(Startup, StoredRandomSceneIsReplayedWithoutWriting) {
    Scratch s;
    // Level 15 is past the last scene, so the stored draw picks it: scene Level7 opens while the
    // label still counts 15. With a draw already stored, nothing is set or saved.
    s.Write("store.json", R"({"CURRENT_LEVEL": 15, "LAST_RANDOM_LEVEL": 7})");
    const auto run = RunGame(s, "--store " + s.Path("store.json") + " --seconds 1 --seed 1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.Count("scene", "Level7"), 1);
    EXPECT_EQ(run.Count("store", "set"), 0);
    EXPECT_EQ(run.Count("store", "save"), 0);
    EXPECT_EQ(run.Count("label", "Level 15"), 1);
}

TEST(Startup, PastTheLastLevelARandomSceneIsDrawnStoredAndSaved) {
    // Each seed gets its own Scratch; with a shared one, the second run would find the first run's
    // draw in the store and replay it instead of drawing.
    for (int seed : {1, 2, 3}) {
        Scratch s;
        s.Write("store.json", R"({"CURRENT_LEVEL": 13})");
        const auto run = RunGame(s, "--store " + s.Path("store.json") + " --seconds 1 --seed " + std::to_string(seed));
        ASSERT_EQ(run.status, 0) << run.output;
        const auto writes = run.Lines("store", "set");
        // This must stop the test on failure, because writes[0] is read right after.
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(writes[0]["key"], "LAST_RANDOM_LEVEL");
        const int drawn = writes[0]["value"];
        // Both bounds are inclusive: a draw may give 2 or 12, but not Level1.
        EXPECT_GE(drawn, 2);
        EXPECT_LE(drawn, 12);
        EXPECT_EQ(run.Count("scene", "Level" + std::to_string(drawn)), 1);
        EXPECT_EQ(run.Count("store", "save"), 1);
        // The file is read after the game has exited, so this checks what reached the disk and not
        // just the trace. The match depends on the single space after the colon.
        EXPECT_NE(s.Read("store.json").find("\"LAST_RANDOM_LEVEL\": " + std::to_string(drawn)), std::string::npos);
    }
}

TEST(Startup, DamagedStoreIsKeptAsideAndTheGameStartsFromDefaults) {
    Scratch s;
    s.Write("store.json", "garbage{");
    const auto run = RunGame(s, "--store " + s.Path("store.json") + " --seconds 1 --seed 1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.Count("scene", "Level1"), 1);
    EXPECT_EQ(run.Count("log", "warning"), 1);
    bool kept = false;
    // Only the start of the name is fixed, so any suffix after "damaged" is accepted; the content
    // must still be the original bytes.
    for (const auto& f : s.Files())
        if (f.rfind("store.json.damaged", 0) == 0) kept = s.Read(f) == "garbage{";
    EXPECT_TRUE(kept);
}

TEST(Startup, LevelOptionSkipsTheLoader) {
    Scratch s;
    const auto run = RunGame(s, "--store " + s.Path("store.json") + " --seconds 0.5 --level 5 --seed 1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.Count("scene", "Loader"), 0);
    EXPECT_EQ(run.Count("scene", "Level5"), 1);
}

TEST(Startup, BadInputStopsWithAClearMessageAndErrorStatus) {
    struct Case {
        const char* name;
        std::string args;
        std::string message;
    };
    Scratch s;
    // The tap has an X but no Y, which the script case below expects to be reported with its line
    // number.
    s.Write("bad.script", "at 1 tap 10\n");
    std::filesystem::create_directories(s.Path("content/levels"));
    // This is well-formed JSON, so the run has to fail on the unknown field name and not on
    // parsing.
    s.Write("content/levels/Level1.json", R"({"wordz": "CAT"})");
    const std::vector<Case> cases = {
        {"unknown option", "--fly", "unknown option --fly"},
        {"bad level number", "--level 13", "--level must be"},
        {"script line", "--script " + s.Path("bad.script"), "bad.script line 1: tap needs X and Y"},
        {"missing script", "--script " + s.Path("none.script"), "none.script: does not exist"},
        {"broken level file", "--content " + s.Path("content"), "Level1.json: wordz: unknown field"},
    };
    for (const auto& c : cases) {
        const auto run = RunGame(s, "--store " + s.Path("store.json") + " " + c.args);
        // EXPECT lets the remaining cases run after one fails, and the case name tells which it
        // was.
        EXPECT_EQ(run.status, 2) << c.name;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.name << ": " << run.output;
    }
}
