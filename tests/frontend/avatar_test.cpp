// How the avatar figures follow their animation parameters.
#include "engine/render/animator.h"
#include "engine/render/avatar_pose.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "frontend/render/AvatarRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

using namespace engine;
using namespace frontend;

namespace {

/// One frame of parameters: the three bools and how many defeats have been triggered so far.
struct Frame {
    bool surfing, falling, win;
    int defeats;
    // What ChoosePose must return on this frame, given the state the story's earlier frames left
    // behind.
    AvatarPose expected;
};

}  // namespace

TEST(AvatarPoses, ParametersPickOnePoseAndADefeatHoldsUntilAnotherIsAskedFor) {
    const std::vector<std::pair<std::string, std::vector<Frame>>> stories = {
        {"idle, then riding",
         {{false, false, false, 0, AvatarPose::Idle}, {true, false, false, 0, AvatarPose::Surfing}}},
        {"falling beats everything", {{true, true, true, 1, AvatarPose::Falling}}},
        {"a win beats a defeat", {{false, false, true, 1, AvatarPose::Win}}},
        {"defeat while still riding",
         {{true, false, false, 0, AvatarPose::Surfing},
          {true, false, false, 1, AvatarPose::Defeat},
          {true, false, false, 1, AvatarPose::Defeat}}},
        {"defeat held after the trigger, ended by a new ride",
         {{false, false, false, 1, AvatarPose::Defeat},
          {false, false, false, 1, AvatarPose::Defeat},
          {true, false, false, 1, AvatarPose::Surfing},
          {false, false, false, 1, AvatarPose::Idle}}},
        {"a second trigger plays it again",
         {{false, false, false, 1, AvatarPose::Defeat},
          {true, false, false, 1, AvatarPose::Surfing},
          {true, false, false, 2, AvatarPose::Defeat}}},
    };
    for (const auto& [name, frames] : stories) {
        Scene scene{nullptr, "Test", 1};
        Animator& animator = scene.CreateObject("Avatar").AddComponent<Animator>();
        // One state serves a whole story, because a held defeat is remembered from frame to frame.
        // A new one for each story, like the new scene and animator, keeps stories from affecting
        // each other.
        AvatarState state;
        int fired = 0;
        for (size_t i = 0; i < frames.size(); ++i) {
            const Frame& f = frames[i];
            animator.SetBool(engine::pose::kSurfing, f.surfing);
            animator.SetBool(engine::pose::kFalling, f.falling);
            animator.SetBool(engine::pose::kWin, f.win);
            // The count in a frame is a running total, so only the difference is fired. With
            // totals 1, 1, 2 the trigger fires on the first and third frames; on the second
            // nothing new is asked for, which shows whether the pose holds by itself.
            for (; fired < f.defeats; ++fired) animator.SetTrigger(engine::pose::kDefeat);
            EXPECT_EQ(ChoosePose(animator, state), f.expected) << name << ", frame " << i;
        }
    }
}

// Sixty steps of 1/60 s make one second of blending, and the weight of the new pose is recorded
// after each step.
TEST(AvatarPoses, BlendingMovesSmoothlyIntoTheNewPose) {
    AvatarState state;  // idle
    std::vector<float> surfing;
    for (int i = 0; i < 60; ++i) {
        BlendToward(state, AvatarPose::Surfing, 1.0f / 60);
        surfing.push_back(state.weights[size_t(AvatarPose::Surfing)]);
        // The weights must share out a total of 1 after each step, not just once the blend has
        // settled.
        EXPECT_NEAR(std::accumulate(state.weights.begin(), state.weights.end(), 0.0f), 1, 1e-4f);
    }
    EXPECT_LT(surfing.front(), 0.5f);  // not a snap
    // Sorted means the weight never drops on the way up, so the blend does not swing back.
    EXPECT_TRUE(std::is_sorted(surfing.begin(), surfing.end()));
    EXPECT_GT(surfing.back(), 0.99f);  // settled within a second
    // The target changes but no time passes, so the weights must stay as they were.
    BlendToward(state, AvatarPose::Win, 0);
    EXPECT_GT(state.weights[size_t(AvatarPose::Surfing)], 0.99f);  // a paused frame changes nothing
}

TEST(AvatarPoses, TheFigureStandsOnItsObjectAtItsHeight) {
    Scene scene{nullptr, "Test", 1};
    GameObject& avatar = scene.CreateObject("Avatar");
    avatar.SetLocalPosition({-3, 2.1f, 10});
    Animator& animator = avatar.AddComponent<Animator>();
    AvatarRig rig;
    std::vector<MeshInstance> parts;
    rig.Append(animator, Color::Red(), 0, 1, parts);
    // Stops here when there are too few parts, since the bounds below mean nothing without them.
    ASSERT_GT(parts.size(), 6u);
    // Starts inside out, so the first part replaces both bounds.
    float low = 1e9f, high = -1e9f;
    bool shirt = false;
    for (const MeshInstance& p : parts) {
        // Each part is a unit mesh scaled into place: its centre ± half its scaled extent.
        const Vec3 c{p.model.At(0, 3), p.model.At(1, 3), p.model.At(2, 3)};
        // The y row of the matrix says how much each local axis adds to height. Summing the
        // absolute values gives the full height of the turned unit box: a row of (0, 2, 0) gives a
        // half height of 1. For a tilted round mesh this is a little more than its real extent,
        // which the tolerances below allow for.
        const float halfHeight =
            0.5f * (std::abs(p.model.At(1, 0)) + std::abs(p.model.At(1, 1)) + std::abs(p.model.At(1, 2)));
        low = std::min(low, c.y - halfHeight);
        high = std::max(high, c.y + halfHeight);
        EXPECT_NEAR(c.x, -3, 0.6f);
        EXPECT_NEAR(c.z, 10, 0.6f);
        shirt = shirt || p.color == Color::Red();
    }
    EXPECT_TRUE(shirt);
    // The object's position marks the feet, not the middle of the figure: the lowest point is at
    // its y and the highest is kFigureHeight above.
    EXPECT_NEAR(low, 2.1f, 0.08f);
    EXPECT_NEAR(high, 2.1f + kFigureHeight, 0.12f);
}
