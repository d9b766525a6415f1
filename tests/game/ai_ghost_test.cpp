// The ghost rival plays its recorded frames from the first tap on, tells its happenings on their
// frames, opens the walls its recorded stack paid, stops when the player crosses first, and its
// result lines give the margin in seconds.
#include "drawn_bounds.h"
#include "game/core/EventManager.h"
#include "game/core/Tags.h"
#include "game/ghost/GhostRunner.h"
#include "game/level/Build.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace game;

/// Ten frames along z = 0..9; boxes only on frame 4; it crosses its finish line on `finishFrame`.
std::shared_ptr<const GhostRace> Race(int64_t finishFrame) {
    auto race = std::make_shared<GhostRace>();
    race->words = {"CAT"};
    for (int i = 0; i < 10; ++i) {
        GhostFrame f;
        f.runner = {0, 0.5f, static_cast<float>(i)};
        f.avatar = {0, 1.6f, static_cast<float>(i)};
        f.word = i >= 2 ? 0 : -1;
        if (i == 4) {
            f.firstBox = 0;
            f.boxCount = 1;
            race->boxes.push_back({{0, 0.5f, 4}, "C"});
        }
        race->frames.push_back(f);
    }
    race->events = {{1, "OnNewInputKey", "C"}, {3, "OnMovePlayer", ""}};
    race->finishFrame = finishFrame;
    race->dt = 1.0 / 60.0;
    return race;
}

class GhostRunnerTest : public game::testing::GameTest {
protected:
    /// With `wallAt`, a wall two units wide and one deep across the ghost's lane, its face at that z.
    void OpenGhost(std::shared_ptr<const GhostRace> race, float playerZ, std::optional<float> wallAt = std::nullopt) {
        Open([this, race, playerZ, wallAt](engine::Scene& s) {
            if (wallAt) {
                engine::GameObject& w =
                    build::Solid(s, "Wall", nullptr, {3, 1, *wallAt + 0.5f}, {2, 2, 1}, {1, 0, 0, 1});
                w.SetTag(kObstacleTag);
                wall_ = w.SelfRef();
            }
            engine::GameObject& player = s.CreateObject("Player");
            player.SetPosition({0, 0.5f, playerZ});
            engine::GameObject& rival = s.CreateObject("Ghost");
            GhostRunner& ghost = rival.AddComponent<GhostRunner>();
            ghost.laneX = 3;
            ghost.race = race;
            ghost.player = player.SelfRef();
            ghost.winMargin = s.CreateObject("Win").AddComponent<engine::Text>().SelfRef<engine::Text>();
            ghost.loseMargin = s.CreateObject("Lose").AddComponent<engine::Text>().SelfRef<engine::Text>();
            ghost.wordLabel = s.CreateObject("Word").AddComponent<engine::TextMesh>().SelfRef<engine::TextMesh>();
            engine::GameObject& box = s.CreateObject("Box");
            engine::GameObject& letter = s.CreateObject("Letter", &box);
            ghost.boxes.push_back(box.SelfRef());
            ghost.boxLetters.push_back(letter.AddComponent<engine::TextMesh>().SelfRef<engine::TextMesh>());
            ghost.onEvent = [this](const GhostEvent& e) { told.push_back({runtime().frame(), e.event}); };
            ghost_ = ghost.SelfRef<GhostRunner>();
        });
    }
    GhostRunner& ghost() { return *ghost_.Get(); }
    engine::GameObject& wall() { return *wall_.Get(); }
    std::vector<std::pair<int64_t, std::string>> told;

private:
    engine::Ref<GhostRunner> ghost_;
    engine::Ref<engine::GameObject> wall_;
};

TEST_F(GhostRunnerTest, NothingPlaysBeforeTheFirstTapThenEachFramePlaysItsRecordedOne) {
    OpenGhost(Race(6), 0);
    Step(5);
    EXPECT_EQ(ghost().played(), 0);
    const int64_t tap = runtime().frame();
    EventManager::OnGameStart.Raise();
    Step(5);
    EXPECT_EQ(ghost().played(), 5);
    // Frame 4 of the race played last: its runner and its one box, on the ghost's lane.
    EXPECT_EQ(ghost().gameObject().Position().z, 4);
    EXPECT_EQ(ghost().gameObject().Position().x, 3);
    ASSERT_TRUE(ghost().boxes[0].Get()->activeSelf());
    EXPECT_EQ(ghost().boxLetters[0].Get()->text, "C");
    EXPECT_EQ(ghost().wordLabel.Get()->text, "CAT");
    EXPECT_EQ(told,
              (std::vector<std::pair<int64_t, std::string>>{{tap + 1, "OnNewInputKey"}, {tap + 3, "OnMovePlayer"}}));
    Step();
    EXPECT_FALSE(ghost().boxes[0].Get()->activeSelf()) << "the box went with frame 5";
    Step(20);
    EXPECT_EQ(ghost().played(), 10) << "it stays at its last frame";
}

// Nobody pays the walls of the ghost's lane: the one ahead of it opens when its recorded stack gave
// up boxes, so that the boxes it shows coming down over the wall do not stand in it.
TEST_F(GhostRunnerTest, TheWallAheadOfARecordedDropOpens) {
    auto race = std::make_shared<GhostRace>(*Race(-1));
    race->events.push_back({4, "OnBoxDropped", ""});
    OpenGhost(race, 0, 4.6f);
    EventManager::OnGameStart.Raise();
    Step(4);
    EXPECT_EQ(game::testing::DrawnBlocks(wall()).size(), 1u) << "whole before the drop";
    Step();
    const auto pieces = game::testing::DrawnBlocks(wall());
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_LT(pieces[0].max.x, 3 - 0.5f) << "the opening on the ghost's lane";
    EXPECT_GT(pieces[1].min.x, 3 + 0.5f);
}

TEST_F(GhostRunnerTest, TheResultLinesGiveTheMarginInSeconds) {
    struct Case {
        const char* what;
        int64_t finishFrame;
        float playerZ;
        std::optional<int> playerCrossesAfter;  ///< frames after the tap; none: the ghost crosses first
        std::string win, lose;
    };
    const Case cases[] = {
        {"the player crosses 4 frames before the ghost", 6, 0, 2, "YOU BEAT THE GHOST BY 0.07 S", ""},
        {"a ghost that never finished", -1, 0, 2, "THE GHOST NEVER FINISHED", ""},
        {"the ghost finishes past a player still at the start", 6, 0, std::nullopt, "", "THE GHOST WAS 0.10 S AHEAD"},
        {"the ghost finishes past a player it passed 3 frames before", 6, 3, std::nullopt, "",
         "THE GHOST WAS 0.05 S AHEAD"},
    };
    for (const Case& c : cases) {
        OpenGhost(Race(c.finishFrame), c.playerZ);
        EventManager::OnGameStart.Raise();
        if (c.playerCrossesAfter) {
            Step(*c.playerCrossesAfter);
            EventManager::OnLevelEnd.Raise();
        }
        Step(12);
        EXPECT_EQ(ghost().winMargin.Get()->text, c.win) << c.what;
        EXPECT_EQ(ghost().loseMargin.Get()->text, c.lose) << c.what;
        if (c.playerCrossesAfter) {
            EXPECT_EQ(ghost().played(), *c.playerCrossesAfter) << c.what << ": it stopped where it was";
        }
    }
}

}  // namespace
