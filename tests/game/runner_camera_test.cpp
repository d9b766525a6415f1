// The cameras: frame-rate-independent smoothing, the follow along the track, the level-end framing.
#include "runner_track.h"

#include "game/camera/CameraFollow.h"
#include "game/camera/FollowPlayer.h"

#include <cmath>

using game::testing::RunnerTest;
using namespace game;

namespace {

class CameraTest : public RunnerTest {
protected:
    // Looked up on each call, so it belongs to the track now open. A track has to be open, with a
    // main camera in it.
    [[nodiscard]] engine::GameObject& Camera() const { return engine::Camera::Main(scene())->gameObject(); }
    [[nodiscard]] FollowPlayer& Follow() const { return *Camera().GetComponent<FollowPlayer>(); }
};

// Each axis is held to the tolerance by itself, so a failure names the axis that is off.
void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, float tol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

}  // namespace

TEST(Smoothing, TheShareOfTheGapClosedDependsOnTheRatePerSecond) {
    struct Case {
        float rate, dt, k;
    };
    // k is 1 - rate^dt: for 0.01 over half a second, 1 - 0.1 = 0.9. Two frames of 1/60 s leave
    // 0.926119 squared of the gap, the same 0.857696 as one frame of 1/30 s.
    const Case cases[] = {
        {0.01f, 1 / 60.0f, 0.073881f},
        {0.01f, 1 / 30.0f, 0.142304f},
        {0.01f, 0.5f, 0.9f},
        {0, 1 / 60.0f, 1},  // snaps onto the target
        {1, 1 / 60.0f, 0},  // stays put
        {0.01f, 0, 0},      // a frame of no time moves nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rate " + std::to_string(c.rate) + ", dt " + std::to_string(c.dt));
        // The gaps differ in size and sign, so swapped axes would show: with k = 0.9 the result is
        // {10, -7, 93}.
        const engine::Vec3 from{1, 2, 3}, to{11, -8, 103};
        const engine::Vec3 expected = from + (to - from) * c.k;
        ExpectNear(FollowPlayer::Smooth(from, to, c.rate, c.dt), expected, 1e-3f);
        ExpectNear(CameraFollow::Smooth(from, to, c.rate, c.dt), expected, 1e-3f);
        EXPECT_NEAR(FollowPlayer::SmoothFloat(1, 11, c.rate, c.dt), 1 + 10 * c.k, 1e-3f);
        EXPECT_NEAR(CameraFollow::SmoothFloat(1, 11, c.rate, c.dt), 1 + 10 * c.k, 1e-3f);
    }
}

TEST_F(CameraTest, TheCameraTrailsARunningRunnerByASteadyLag) {
    OpenTrack(EmptyTrack());
    EXPECT_EQ(engine::Camera::Main(scene())->depthTextureMode, engine::DepthTextureMode::Depth);
    Type("ABC");
    Go();
    // Long enough for the gap at the start to die away, leaving just the steady lag.
    StepSeconds(10);
    const float r = Follow().smoothTime, dt = static_cast<float>(kDt);
    const float decay = std::pow(r, dt);
    // In a frame the runner gains kSpeed * dt and smoothing then leaves the share decay of the
    // gap. The lag is steady when (lag + kSpeed * dt) * decay = lag, which gives this formula.
    // With a rate of 0.01 at 60 frames a second it is about 0.209 s of running.
    const float lag = kSpeed * dt * decay / (1 - decay);
    EXPECT_NEAR(lag, 0.21f * kSpeed, 0.01f * kSpeed);
    const auto& f = Follow();
    ExpectNear(Camera().Position(), {f.xOffset, f.yOffset, Runner().Position().z + f.zOffset - lag}, 0.01f);
}

TEST_F(CameraTest, TheCameraFollowsNeitherTheRunnersSideStepNorTheStackHeight) {
    OpenTrack(EmptyTrack());
    Type("ABCDE");
    // The side step and the five typed letters would each shift a camera that followed them. The
    // expected position is the bare offsets, with the runner still at z = 0.
    Runner().SetPosition({1.5f, 0.5f, 0});
    StepSeconds(5);
    ExpectNear(Camera().Position(), {Follow().xOffset, Follow().yOffset, Follow().zOffset}, 1e-3f);
}

TEST_F(CameraTest, AFrameOfNoTimeLeavesTheCameraWhereItIs) {
    OpenTrack(EmptyTrack());
    Runner().SetPosition({0, 0.5f, 20});
    // Three frames leave the camera still on its way to the runner at z = 20, so any movement in
    // the frame of no time would be seen.
    Step(3);
    const engine::Vec3 at = Camera().Position();
    runtime().Step(0);
    EXPECT_EQ(Camera().Position(), at);
}

TEST_F(CameraTest, OneSecondAfterTheFinishTheCameraSwingsOutToFrameTheLevelEndAndStaysThere) {
    OpenTrack(EmptyTrack());
    const engine::Vec3 turn = Camera().EulerAngles();
    EventManager::OnLevelEnd.Raise();
    // 0.9 s and then 1.1 s after the event lie on either side of the one-second wait.
    StepSeconds(0.9);
    EXPECT_FALSE(Follow().isLevelEnd);
    EXPECT_EQ(Camera().EulerAngles(), turn) << "the follow never turns the camera";
    StepSeconds(0.2);
    EXPECT_TRUE(Follow().isLevelEnd);
    // The runner runs on through the level end; the view keeps to the ramp's row.
    Runner().SetPosition({0, 0.5f, 12});
    // Gives the smoothed swing time to settle within 0.01 of its end.
    StepSeconds(4);
    const FollowPlayer& f = Follow();
    ASSERT_NE(f.levelEndFocus.Get(), nullptr);
    // z is taken from levelEndFocus, so the runner placed at z = 12 above has no influence on the
    // view.
    ExpectNear(Camera().Position(), {f.xZoomOffset, f.yZoomOffset, f.levelEndFocus->Position().z + f.zZoomOffset},
               0.01f);
    ExpectNear(Camera().EulerAngles(), {50, -55, 0}, 0.01f);
}

TEST_F(CameraTest, CameraFollowKeepsItsOffsetOnAllThreeAxes) {
    OpenTrack(EmptyTrack());
    engine::GameObject& cam = scene().CreateObject("Chase");
    CameraFollow& follow = cam.AddComponent<CameraFollow>();
    follow.player = Runner().SelfRef();
    follow.Offset = {1, 2, -3};
    cam.SetLocalEulerAngles({10, 20, 0});
    Runner().SetPosition({2, 1.5f, 7});
    StepSeconds(5);
    // The runner's {2, 1.5, 7} plus the offset {1, 2, -3}; unlike FollowPlayer, this camera takes
    // up x and y too.
    ExpectNear(cam.Position(), {3, 3.5f, 4}, 1e-3f);
    EXPECT_EQ(cam.EulerAngles(), (engine::Vec3{10, 20, 0}));
}
