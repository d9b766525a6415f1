// Every content level can be won with its own words: spelled one after another whenever the runner
// stands, they carry it past every obstacle and over the finish line, and its run ends on a bonus tile.
#include "runner_track.h"

#include "game/core/LevelManager.h"
#include "game/core/Progress.h"

#include <set>

using game::testing::Journal;
using game::testing::RunnerTest;
using namespace game;
using State = CharacterController::State;

namespace {

class ContentLevelTest : public RunnerTest {
protected:
    /// The first tile tagged "BONUS" straight below the runner, or none.
    [[nodiscard]] const engine::GameObject* TileBelow() const {
        const engine::Vec3 p = Runner().Position();
        for (const engine::GameObject* tile : scene().FindObjectsWithTag("BONUS")) {
            const auto* c = tile->GetComponent<engine::BoxCollider>();
            const engine::Aabb b = c->WorldBounds();
            if (p.x >= b.min.x && p.x <= b.max.x && p.z >= b.min.z && p.z <= b.max.z) return tile;
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(ContentLevelTest, EveryLevelIsWonWithItsWords) {
    for (int n = 1; n <= kAuthoredLevels; ++n) {
        SCOPED_TRACE("Level" + std::to_string(n));
        store.SetInt(kCurrentLevelKey.name, n);
        OpenLevel(ContentLevel(n));
        Step();
        Journal journal(store);
        const std::vector<std::string> words = LevelManager::Instance()->GetValidWords();
        size_t next = 0;
        // A word whenever the runner stands: at the start and in front of an obstacle it is too low for.
        for (int frame = 0; frame < 60 * 120 && journal.Count("OnLevelFinish") == 0; ++frame) {
            if (Controller().currentState == State::IDLE) {
                ASSERT_LT(next, words.size()) << "out of words at z " << Runner().Position().z;
                Type(words[next++]);
                Go();
            }
            Step();
        }
        ASSERT_EQ(journal.Count("OnLevelFinish"), 1) << "stands at z " << Runner().Position().z;
        EXPECT_TRUE(Controller().isLevelEnd) << "crossed the finish line";
        EXPECT_EQ(journal.Count("OnLevelEnd"), 1);
        EXPECT_NE(TileBelow(), nullptr) << "won on a bonus tile";
        EXPECT_EQ(store.GetInt(kCurrentLevelKey.name, 0), n + 1);
    }
}

TEST_F(ContentLevelTest, EveryStackLeftAtTheFinishEndsOnABonusTile) {
    // However many boxes cross the finish line, the level-end area spends them and stops the runner
    // over a tile, or the end wall does.
    for (int n = 1; n <= kAuthoredLevels; ++n) {
        const LevelData level = ContentLevel(n);
        for (int boxes = 1; boxes <= 14; ++boxes) {
            SCOPED_TRACE("Level" + std::to_string(n) + " with " + std::to_string(boxes) + " boxes");
            OpenLevel(level);
            Step();
            Runner().SetPosition({level.player.x, 0.5f, level.player.finish - 1});
            for (int i = 0; i < boxes; ++i) Type("A");
            Go();
            ASSERT_TRUE(StepUntil([&] { return Controller().isLevelFinish; }, 60 * 60))
                << "stands at z " << Runner().Position().z;
            EXPECT_NE(TileBelow(), nullptr);
        }
    }
}

TEST_F(ContentLevelTest, EveryLevelAsksForTheLengthsOfItsWords) {
    for (int n = 1; n <= kAuthoredLevels; ++n) {
        SCOPED_TRACE("Level" + std::to_string(n));
        const LevelData level = ContentLevel(n);
        std::vector<std::string> words;
        LevelManager::SplitWords(level.words, words);
        size_t letters = 0, longest = 0;
        for (const auto& w : words) {
            letters += w.size();
            longest = std::max(longest, w.size());
        }
        int asked = 0;
        for (const ObstacleData& o : level.player.obstacles) {
            asked += o.nbrboxes;
            EXPECT_GE(o.nbrboxes, 1);
            EXPECT_LT(o.nbrboxes, static_cast<int>(letters)) << "at z " << o.z;
        }
        EXPECT_LT(asked, static_cast<int>(letters)) << "the words must leave a box to ride on";
        // A dot is used once per word, so a word needs a dot for each of its letters.
        for (const auto& w : words) {
            std::multiset<std::string> dots(level.pad.letters.begin(), level.pad.letters.end());
            for (char c : w) {
                const auto it = dots.find(std::string(1, c));
                ASSERT_NE(it, dots.end()) << w << " needs more " << c << " dots than the pad has";
                dots.erase(it);
            }
        }
    }
}

TEST_F(RunnerTest, LeavingALevelLeavesNoListenerBehind) {
    const size_t before = EventManager::TotalListeners();
    LevelData level = EmptyTrack();
    level.player.obstacles = {{3, 1}};
    level.ramp.letters = {"A"};
    OpenTrack(level);
    Type("ABC");
    Go();
    StepSeconds(1);  // one box dropped and left behind
    EventManager::OnLevelEnd.Raise();
    EventManager::OnBoxDropped.Raise();
    Step();
    EXPECT_GT(EventManager::TotalListeners(), before);
    Open([](engine::Scene&) {}, "Empty");
    EXPECT_EQ(EventManager::TotalListeners(), before);
}
