// The avatar on top of the stack: its height, hop and way down, its trail, and the outcome poses.
#include "runner_track.h"

#include "engine/render/avatar_pose.h"
#include "engine/render/effect.h"

using game::testing::RunnerTest;
using namespace game;

namespace {

// Follows the avatar as boxes are added and dropped and as the race ends, on an otherwise empty
// track. Typing adds boxes and sets the avatar on the new top at once; a drop announcement starts
// a wait and then a way down to the boxes that remain. Pose flags and the trail change with the
// move, stop and box events, and the outcome events add sound, confetti or defeat. Heights follow
// one rule throughout: the number of boxes plus 0.1.
class AvatarTest : public RunnerTest {
protected:
    void SetUp() override { OpenTrack(EmptyTrack()); }

    [[nodiscard]] float Height() const { return Avatar().Position().y; }
    /// What the runner does at an obstacle: drop the `count` newest boxes, then announce it.
    void DropNewest(int count) {
        // The newest boxes are copied out first, so the loop does not depend on boxList staying
        // unchanged while they drop. The count must not exceed the stack's size.
        const std::vector<engine::Ref<Box>> newest(Stack().boxList.end() - count, Stack().boxList.end());
        for (const auto& b : newest) b->DropBox();
        // Announced once after all the drops, so the avatar reacts to the final stack and not to
        // each box.
        EventManager::OnBoxDropped.Raise();
    }
    [[nodiscard]] std::vector<engine::GameObject*> Confetti() const {
        std::vector<engine::GameObject*> out;
        for (const auto& o : scene().objects())
            if (auto* fx = o->GetComponent<engine::ParticleEffect>(); fx && fx->kind == engine::EffectKind::Confetti)
                out.push_back(o.get());
        return out;
    }
};

}  // namespace

TEST_F(AvatarTest, ANewBoxPutsTheAvatarOnTheNewTopAndItHopsOnce) {
    Type("ABC");
    // Lets the hops of the first three boxes finish, so the height measured below belongs to D
    // alone.
    Step(10);
    Type("D");
    EXPECT_FLOAT_EQ(Height(), 4.1f) << "at once";
    float highest = Height();
    // The hop rises at most 0.1 above the resting height of 4.1. The peak falls between frames, so
    // the highest sample is checked against a range.
    for (int i = 0; i < 3; ++i) {
        Step();
        highest = std::max(highest, Height());
    }
    EXPECT_GT(highest, 4.15f);
    EXPECT_LE(highest, 4.2f + 1e-4f);
    Step();  // 0.067 s: the hop (0.03 s up, 0.03 s down) is over
    EXPECT_FLOAT_EQ(Height(), 4.1f);
    EXPECT_EQ(Avatar().Position().z, Runner().Position().z) << "travels with the runner";
}

TEST_F(AvatarTest, SurfingAndSpellingSwitchThePoseAndTheTrail) {
    Type("A");
    Go();
    EXPECT_TRUE(Anim().GetBool(engine::pose::kSurfing));
    EXPECT_TRUE(TrailOn());
    EventManager::OnStopPlayer.Raise();
    EXPECT_FALSE(Anim().GetBool(engine::pose::kSurfing));
    EXPECT_FALSE(TrailOn());
    Go();
    Type("B");
    EXPECT_FALSE(TrailOn()) << "a new box turns the trail off";
    EXPECT_TRUE(Anim().GetBool(engine::pose::kSurfing));
}

TEST_F(AvatarTest, AfterADropTheAvatarWaitsThenComesDownAndTheTrailReturns) {
    Type("ABCD");
    Step(10);
    Go();
    DropNewest(3);
    EXPECT_FALSE(TrailOn()) << "off at once";
    StepSeconds(0.2);
    // The wait lasts 0.25 s, so after 0.2 s the avatar is still at the height of four boxes.
    EXPECT_FLOAT_EQ(Height(), 4.1f) << "still waiting";
    StepSeconds(0.15);  // 0.35 s: 0.1 s into the way down
    // One box is left, so the way down leads from 4.1 to 1.1 in 0.2 s. Half of that time has
    // passed, hence half of the 3 units.
    EXPECT_NEAR(Height(), 4.1f - 1.5f, 1e-3f);
    EXPECT_TRUE(TrailOn());
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(Height(), 1.1f);
}

TEST_F(AvatarTest, ANewBoxDuringTheWaitCancelsTheWayDown) {
    Type("ABCD");
    Go();
    DropNewest(3);
    StepSeconds(0.1);
    Type("E");
    // One box remained and E makes two, so the avatar goes straight to 2.1.
    EXPECT_FLOAT_EQ(Height(), 2.1f);
    // Longer than the 0.45 s that the wait and the way down take together, so a descent still
    // pending would have shown itself.
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Height(), 2.1f);
    EXPECT_FALSE(TrailOn()) << "until the next OnMovePlayer";
    Go();
    EXPECT_TRUE(TrailOn());
}

TEST_F(AvatarTest, ANewBoxOnTheWayDownLeavesTheAvatarOnTheNewTop) {
    Type("ABCD");
    DropNewest(3);
    // The wait is over by 0.05 s, so E arrives while the avatar is moving. The next 0.3 s outlast
    // the old descent, which must not pull it below the new top.
    StepSeconds(0.3);
    Type("E");
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Height(), 2.1f);
}

TEST_F(AvatarTest, TheFinishLineBringsTheLevelEndSoundAndConfetti) {
    Type("AB");
    EventManager::OnLevelEnd.Raise();
    EXPECT_TRUE(AvatarPlayer().isLevelEnd);
    EXPECT_EQ(SoundSource().lastClipName(), "levelEnd");
    const auto confetti = Confetti();
    ASSERT_EQ(confetti.size(), 1u);
    EXPECT_EQ(confetti[0]->Position(), Avatar().Position() + engine::Vec3({0, 1, 1}));
    // Samples at 2.9 s and 3.1 s bracket the 3 s lifetime.
    StepSeconds(2.9);
    EXPECT_EQ(Confetti().size(), 1u);
    StepSeconds(0.2);
    EXPECT_TRUE(Confetti().empty()) << "gone after 3 s";
}

TEST_F(AvatarTest, AWinStrikesTheWinPoseAndLeavesTheTrail) {
    Type("A");
    Go();
    // Set by hand so that the win has a falling pose to clear.
    Anim().SetBool(engine::pose::kFalling, true);
    EventManager::OnLevelFinish.Raise();
    EXPECT_TRUE(AvatarPlayer().isLevelFinished);
    EXPECT_TRUE(Anim().GetBool(engine::pose::kWin));
    EXPECT_FALSE(Anim().GetBool(engine::pose::kSurfing));
    EXPECT_FALSE(Anim().GetBool(engine::pose::kFalling));
    EXPECT_TRUE(TrailOn());
    EXPECT_EQ(Confetti().size(), 1u);
    EXPECT_EQ(SoundSource().lastClipName(), "win");
}

TEST_F(AvatarTest, ALossEndsTheGameAndFiresTheDefeat) {
    Type("A");
    Go();
    // The other runner reaching the end first is what makes this a loss for the player.
    EventManager::OnLevelEndAI.Raise();
    EXPECT_TRUE(GameManager::Instance()->isGameOver);
    EXPECT_EQ(Anim().TriggerCount(engine::pose::kDefeat), 1);
    EXPECT_FALSE(Anim().GetBool(engine::pose::kSurfing));
    EXPECT_TRUE(TrailOn()) << "the trail is not touched";
    ASSERT_FALSE(analytics.reports.empty());
    EXPECT_EQ(analytics.reports.back().kind, "level_finished") << "the game over was reported";
    EXPECT_FALSE(analytics.reports.back().completed);
}
