// Level choice from the stored progress, restarting through it, and the level's word list.
#include "support/GameTest.h"

#include "engine/audio/audio.h"
#include "game/core/GameManager.h"
#include "game/core/LevelChoice.h"
#include "game/core/LevelManager.h"
#include "game/core/Progress.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

using game::GameManager;
using game::LevelManager;
using game::testing::GameTest;

namespace {

// Records what happens to the progress store after a scene has opened: writes holds each changed
// key as KEY=value in order, and saves counts the save calls. A test seeds the store first, then
// calls OpenWithLevels, then acts, so its own seeding stays out of the record.
class LevelTest : public GameTest {
protected:
    /// A scene with a GameManager, and the twelve level scenes as empty stand-ins.
    void OpenWithLevels() {
        Open([](engine::Scene& s) {
            engine::GameObject& o = s.CreateObject("GameManager");
            o.AddComponent<GameManager>();
            o.AddComponent<engine::AudioSource>();
        });
        // The level scenes are empty, so the scene's name is all that tells which level was
        // opened.
        for (int n = 1; n <= 12; ++n) runtime().AddScene(game::LevelSceneName(n), [](engine::Scene&) {});
        // The records are emptied and the observer is set only after the scene has opened, so what
        // is found later was written after that point.
        writes.clear();
        saves = 0;
        store.SetObserver(
            {[this](const std::string& key, int32_t v) { writes.push_back(key + "=" + std::to_string(v)); },
             [this] { ++saves; }});
    }
    void Stored(const char* key, std::optional<int32_t> value) {
        // An empty value leaves the key absent, which is a different case from a stored 0 or -1;
        // the table below tries them all.
        if (value) store.SetInt(key, *value);
    }

    std::vector<std::string> writes;
    int saves = 0;
};

}  // namespace

// From 1 to 12 the current level opens itself, whatever random scene is stored: 7 with 4 stored
// opens Level7. Above 12 the stored random scene is used if it lies in 2 to 12, so 20 with 12
// stored opens Level12. Otherwise a scene is drawn, written and saved, as for 13 with 1 stored.
TEST_F(LevelTest, StartNewGameOpensTheSceneTheStoredProgressChooses) {
    struct Case {
        std::optional<int32_t> current, lastRandom;
        int scene;          // 0: a fresh draw from 2 to 12
        int logged;         // the number in the log line
        bool writesRandom;  // the draw is written to LAST_RANDOM_LEVEL and saved
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, 1, 1, false},
        {1, std::nullopt, 1, 1, false},
        {7, 4, 7, 7, false},
        {12, std::nullopt, 12, 12, false},
        {13, std::nullopt, 0, 13, true},
        {13, 1, 0, 13, true},
        {15, 7, 7, 15, false},
        {20, 12, 12, 20, false},
        {20, 2, 2, 20, false},
        // Values no writer produces: a level number below 1 opens Level1, a random scene outside
        // 2..12 counts as none chosen.
        {0, std::nullopt, 1, 1, false},
        {-4, std::nullopt, 1, 1, false},
        {15, 0, 0, 15, true},
        {15, 13, 0, 15, true},
        {15, -1, 0, 15, true},
    };
    for (const Case& c : cases) {
        const std::string name = "CURRENT_LEVEL " + (c.current ? std::to_string(*c.current) : "unset") +
                                 ", LAST_RANDOM_LEVEL " + (c.lastRandom ? std::to_string(*c.lastRandom) : "unset");
        // A new store each round keeps one row's keys from reaching the next, which matters most
        // for the rows that expect a key to be unset.
        store = engine::ProgressStore();
        Stored(game::kCurrentLevelKey.name, c.current);
        Stored(game::kLastRandomLevelKey.name, c.lastRandom);
        OpenWithLevels();
        logs.clear();
        GameManager::Instance()->StartNewGame();
        Step();
        const std::string opened = scene().name();
        // Cuts off the five letters of "Level" and reads the rest, so "Level12" gives 12. A name
        // without digits after the fifth letter would throw here.
        const int number = std::stoi(opened.substr(5));
        if (c.scene) {
            EXPECT_EQ(opened, "Level" + std::to_string(c.scene)) << name;
        } else {
            // The draw is random, so its range is all that can be checked here; the write check
            // below then ties the number to the opened scene.
            EXPECT_GE(number, 2) << name;
            EXPECT_LE(number, 12) << name;
        }
        EXPECT_EQ(CountLogs("currentLevel StartNewGame: " + std::to_string(c.logged)), 1) << name;
        if (c.writesRandom) {
            // Comparing the whole list also proves that nothing else was written: the current
            // level's key stays as it was, and the single entry carries the number of the scene
            // that really opened.
            EXPECT_EQ(writes, std::vector<std::string>{"LAST_RANDOM_LEVEL=" + std::to_string(number)}) << name;
            EXPECT_EQ(saves, 1) << name;
        } else {
            EXPECT_TRUE(writes.empty()) << name;
            EXPECT_EQ(saves, 0) << name;
        }
    }
}

TEST_F(LevelTest, TheDrawCoversTwoToTwelveAndNeverLevelOne) {
    OpenWithLevels();
    std::set<int> drawn;
    for (int i = 0; i < 400; ++i) {
        // A stored scene from 2 to 12 would be returned again instead of a new draw. Putting back
        // 1, which counts as none chosen, makes each of the 400 calls draw.
        store.SetInt(game::kLastRandomLevelKey.name, 1);
        drawn.insert(game::ChooseLevelScene(13));
    }
    // Equality checks both sides: no number outside the range and none missing. If the draws are
    // even, missing any of the eleven in 400 tries has a chance far below one in a billion.
    EXPECT_EQ(drawn, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(LevelTest, ARandomSceneIsKeptUntilItIsWon) {
    store.SetInt(game::kCurrentLevelKey.name, 20);
    OpenWithLevels();
    GameManager::Instance()->StartNewGame();
    Step();
    const std::string first = scene().name();
    // One restart could land on the same scene by luck. If each restart drew evenly from eleven
    // scenes, all five would match the first only once in 161,051 runs.
    for (int restart = 0; restart < 5; ++restart) {
        // A loss: the restart reopens the same scene (the stand-in scene has no GameManager of its own).
        engine::Scene& s = scene();
        s.CreateObject("GameManager").AddComponent<GameManager>();
        GameManager::Instance()->StartNewGame();
        Step();
        EXPECT_EQ(scene().name(), first);
    }
    // The one save belongs to the first draw; the five restarts read the stored scene and save
    // nothing.
    EXPECT_EQ(saves, 1);
}

// A text with n commas gives n + 1 pieces: "CAT,DOG,,SUN" has three commas and gives four, with an
// empty one between the neighbouring commas. Spaces and letter case are left alone.
TEST_F(LevelTest, TheWordStringSplitsAtEveryCommaKeepingEveryPieceAsItIs) {
    struct Case {
        const char* text;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"CAT,DOG,,SUN", {"CAT", "DOG", "", "SUN"}},
        {"CAT", {"CAT"}},
        {",CAT,", {"", "CAT", ""}},
        {"", {""}},
        {" cat,Dog ", {" cat", "Dog "}},
    };
    for (const Case& c : cases) {
        LevelManager* manager = nullptr;
        Open([&](engine::Scene& s) {
            manager = &s.CreateObject("LevelManager").AddComponent<LevelManager>();
            // The second entry must not appear in the result: the words come from the first entry
            // alone.
            manager->levelValidWords = {c.text, "IGNORED,SECOND"};
        });
        EXPECT_EQ(manager->GetValidWords(), c.words) << '"' << c.text << '"';
    }
}

TEST_F(LevelTest, TheWordListIsCompleteAtEveryStartAndHandedOutItself) {
    // A reader placed before the manager still finds the whole list at its start.
    struct Reader : engine::Component {
        // Holds the address of the list and not a copy, so that the test can later prove that the
        // reader and the manager look at the same object.
        std::vector<std::string>* list = nullptr;
        size_t sizeAtStart = 0;
        void Start() override {
            list = &LevelManager::Instance()->GetValidWords();
            sizeAtStart = list->size();
        }
    };
    Reader* reader = nullptr;
    // Both values are stored before the scene opens, because the checks at the end expect the
    // manager to have picked them up by then.
    store.SetInt(game::kLevelFailKey.name, 1);
    store.SetInt(game::kCurrentLevelKey.name, 9);
    Open([&](engine::Scene& s) {
        reader = &s.CreateObject("reader").AddComponent<Reader>();
        s.CreateObject("LevelManager").AddComponent<LevelManager>().levelValidWords = {"CAT,DOG,SUN"};
    });
    LevelManager& manager = *LevelManager::Instance();
    // The size was taken in the reader's own Start. With the reader placed first, a list filled in
    // the manager's Start would come too late for it.
    EXPECT_EQ(reader->sizeAtStart, 3u);
    EXPECT_EQ(reader->list, &manager.GetValidWords());
    EXPECT_EQ(&manager.GetValidWords(), &manager.validWords);
    EXPECT_EQ(manager.isLevelFailed, 1);
    EXPECT_EQ(manager.currentLevel, 9);
}
