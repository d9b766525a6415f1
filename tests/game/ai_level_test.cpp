// The AI on the standard level scene: left alone after the start, it types, runs, makes the player
// lose at its finish line and then finishes on a bonus tile.
#include "ai_track.h"

#include "engine/render/avatar_pose.h"
#include "game/runner/CharacterController.h"

using namespace game;
using game::testing::AITest;

namespace {

/// A short level: the AI passes one obstacle, crosses its finish line, and spends its boxes in the
/// level-end area until a tile under it ends its run. The player's runner has a long way to go.
LevelData RaceLevel() {
    LevelData level;
    level.file = "race";
    level.number = 1;
    level.words = "CAT,ACT,AT";
    level.pad.letters = {"C", "A", "T"};
    level.player.speed = 4;
    level.player.finish = 100;
    level.player.levelEnd = {{}, {{101, 20}}, 120};
    level.ramp = {{"W"}, {2, 0.5f, 102}};
    level.ai.x = -3;
    level.ai.speed = 4;
    level.ai.obstacles = {{6, 1}};
    level.ai.diamonds = {{3, 0.5f}};
    level.ai.finish = 10;
    level.ai.levelEnd = {{{14, 1}, {18, 5}}, {{11, 3}, {15, 3}}, 22};
    return level;
}

}  // namespace

class AILevelTest : public AITest {};

TEST_F(AILevelTest, LeftAloneTheAIWinsTheRaceAndFinishesOnABonusTile) {
    OpenLevel(RaceLevel());
    Step();
    ASSERT_EQ(scene().FindObjectsWithTag("BOXAI").size(), 0u);
    const size_t diamonds = static_cast<size_t>(std::count_if(scene().objects().begin(), scene().objects().end(),
                                                              [](const auto& o) { return o->name == "DiamondAI"; }));
    ASSERT_EQ(diamonds, 1u);
    const double start = scene().time();
    EventManager::OnGameStart.Raise();

    ASSERT_TRUE(StepUntil([&] { return bus.Count("OnLevelFinishAI") > 0; }, 30));
    const std::string word = bus.TypedAI();
    ASSERT_EQ(ai().typedWords, std::vector<std::string>{word}) << "one word carries it to the end";

    // The word after the pause, a box and a lift for every letter.
    const auto letters = bus.Of("OnNewInputAI");
    ASSERT_EQ(letters.size(), word.size());
    EXPECT_GE(letters.front().time - start, 2.1 - 1e-6);
    EXPECT_LE(letters.front().time - start, 5.1 + 2 * kDt);
    EXPECT_EQ(bus.Count("OnMovePlayerAI"), static_cast<int>(word.size()));

    // A drop at the track's obstacle, and one at the first level-end obstacle if the stack is high enough.
    const int drops = bus.Count("OnBoxDroppedAI");
    EXPECT_EQ(drops, word.size() == 3 ? 2 : 1);
    EXPECT_EQ(stack().boxList.size(), 1u);
    EXPECT_EQ(scene().FindObjectsWithTag("BOXAI").size(), word.size());
    EXPECT_EQ(std::count_if(scene().objects().begin(), scene().objects().end(),
                            [](const auto& o) { return o->name == "DiamondAI" && !o->IsDestroyPending(); }),
              0)
        << "the AI's box takes its diamond";

    // The AI's finish line makes the player lose, once.
    EXPECT_EQ(bus.Count("OnLevelEndAI"), 1);
    EXPECT_EQ(bus.Count("OnLevelFail"), 1);
    std::vector<std::string> order;
    for (const auto& r : bus.raises)
        if (r.event == "OnLevelEndAI" || r.event == "OnLevelFail" || r.event == "OnLevelFinishAI")
            order.push_back(r.event);
    EXPECT_EQ(order, (std::vector<std::string>{"OnLevelEndAI", "OnLevelFail", "OnLevelFinishAI"}));
    int finishedReports = 0;
    for (const auto& r : analytics.reports)
        if (r.kind == "level_finished") {
            ++finishedReports;
            EXPECT_FALSE(r.completed);
        }
    EXPECT_EQ(finishedReports, 1);
    EXPECT_TRUE(game().isGameOver);

    // It finished over a tile of its own level-end area, in front of the obstacle that stopped it.
    const float z = runner().Position().z;
    EXPECT_NEAR(z, (word.size() == 3 ? 18.0f : 14.0f) - 0.7f, 0.1f);
    EXPECT_TRUE(anim().GetBool(engine::pose::kWin));
    EXPECT_FALSE(anim().GetBool(engine::pose::kSurfing));

    StepSeconds(3);
    EXPECT_FLOAT_EQ(runner().Position().z, z);
    EXPECT_EQ(bus.Count("OnLevelFinishAI"), 1);
    EXPECT_EQ(bus.Count("OnLevelFail"), 1);
    EXPECT_EQ(bus.Count("OnNewInputAI"), static_cast<int>(word.size()));
}

TEST_F(AILevelTest, OnEveryContentLevelTheAIReachesABonusTile) {
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE("Level" + std::to_string(n));
        bus.raises.clear();
        store.SetInt("CURRENT_LEVEL", n);
        OpenLevel(ContentLevel(n));
        Step();
        EventManager::OnGameStart.Raise();
        EXPECT_TRUE(StepUntil([&] { return ai().isLevelFinish; }, 240));
        EXPECT_EQ(bus.Count("OnLevelEndAI"), 1);
        EXPECT_EQ(CountLogs("AI has no word left to type"), 0);
    }
}

// Both runners cross their finish lines in the same frame: the race has one outcome, that of the
// runner that crossed earlier within the frame (the player on a tie), and only the loser's avatar
// plays its defeat.
TEST_F(AILevelTest, BothRunnersCrossingInOneFrameGiveOneOutcome) {
    struct Case {
        const char* name;
        float playerShort, aiShort;  ///< how far each front stops short of its line before the frame
        bool playerWins;
    };
    const Case cases[] = {
        {"the player crossed earlier", 0.01f, 0.04f, true},
        {"the AI crossed earlier", 0.04f, 0.01f, false},
        {"at the same moment", 0.02f, 0.02f, true},
    };
    for (const Case& c : cases) {
        LevelData level = RaceLevel();
        level.player.finish = level.ai.finish = 10;
        level.player.levelEnd = {{}, {{11, 20}}, 40};
        level.ai.obstacles.clear();
        OpenLevel(level);
        Step();
        bus.raises.clear();
        // A runner's collider is a unit cube around it; the line's near face is 0.1 before its z.
        auto& player = *CharacterManager::Instance()->Player()->gameObject().GetComponent<CharacterController>();
        const auto place = [](engine::GameObject& runner, float shortBy) {
            engine::Vec3 p = runner.Position();
            p.z = 10 - 0.1f - 0.5f - shortBy;
            runner.SetPosition(p);
        };
        place(player.gameObject(), c.playerShort);
        place(runner(), c.aiShort);
        Step();  // the contacts of this placement, none
        player.currentState = CharacterController::State::MOVING;
        ai().currentState = CharacterControllerAI::State::MOVING;
        ASSERT_TRUE(StepUntil([&] { return bus.Count("OnLevelEnd") + bus.Count("OnLevelEndAI") > 0; }, 1)) << c.name;
        Step(3);
        EXPECT_EQ(bus.Count("OnLevelEnd"), c.playerWins ? 1 : 0) << c.name;
        EXPECT_EQ(bus.Count("OnLevelEndAI"), c.playerWins ? 0 : 1) << c.name;
        EXPECT_EQ(bus.Count("OnLevelFail"), c.playerWins ? 0 : 1) << c.name;
        EXPECT_EQ(game().isGameOver, !c.playerWins) << c.name;
        EXPECT_EQ(anim().TriggerCount(engine::pose::kDefeat), c.playerWins ? 1 : 0) << c.name << ": the AI's defeat";
        const auto* playerAnim =
            CharacterManager::Instance()->Player()->gameObject().GetComponentInChildren<engine::Animator>();
        ASSERT_NE(playerAnim, nullptr);
        EXPECT_EQ(playerAnim->TriggerCount(engine::pose::kDefeat), c.playerWins ? 0 : 1)
            << c.name << ": the player's defeat";
    }
}
