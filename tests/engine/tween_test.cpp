// Tweens: linear moves of a world position or a height, ping-pong loops, completion, and dead targets.
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "probe.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using engine::testing::Hooks;

namespace {

// Sixty frames make a second, so the tests count in frames: 15 of them are 0.25 s.
constexpr double kDt = 1.0 / 60;

class TweenTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(kDt);
    }
    // Only fills in the spec; nothing moves until it is handed to Start. Loops, ping-pong, height
    // only and the callback keep their defaults unless the test sets them.
    TweenSpec Move(GameObject& o, Vec3 to, double seconds) {
        TweenSpec t;
        t.target = o.SelfRef();
        t.to = to;
        t.duration = seconds;
        return t;
    }

    // Has to come before box, which is a reference to an object made by this scene.
    Scene scene{nullptr, "Test", 1};
    GameObject& box = scene.CreateObject("box");
};

void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

}  // namespace

TEST_F(TweenTest, MovesLinearlyToTheEndValueAndCallsBackOnce) {
    box.SetLocalPosition({0, 0, 0});
    int completed = 0;
    TweenSpec t = Move(box, {6, 3, 12}, 0.5);
    t.onComplete = [&] { ++completed; };
    const TweenId id = scene.tweens().Start(t);
    Frames(15);
    // 15 frames are half of the 0.5 s, so each coordinate has covered half its way.
    ExpectNear(box.Position(), {3, 1.5f, 6}, "half way");
    EXPECT_EQ(completed, 0);
    Frames(15);
    ExpectNear(box.Position(), {6, 3, 12}, "end");
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(scene.tweens().IsRunning(id));
    // Moving the box away after the end shows whether the tween still writes to it: a live one
    // would pull it back to (6, 3, 12).
    box.SetLocalPosition({0, 0, 0});
    Frames(10);
    EXPECT_EQ(box.Position(), (Vec3{0, 0, 0})) << "a finished tween lets go";
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, AHeightTweenLetsTheObjectFollowAMovingParent) {
    GameObject& runner = scene.CreateObject("runner");
    box.SetParent(&runner);
    box.SetLocalPosition({1, 0, 0});
    TweenSpec t = Move(box, {0, 2, 0}, 0.5);
    // The x and z of the target are now ignored. The box keeps its local x of 1, and its z comes
    // from the parent: 30 frames of 0.1 make 3.
    t.heightOnly = true;
    scene.tweens().Start(t);
    for (int f = 1; f <= 30; ++f) {
        runner.SetLocalPosition(runner.localPosition() + Vec3{0, 0, 0.1f});  // the runner moves on while the box rises
        scene.Step(kDt);
    }
    ExpectNear(box.Position(), {1, 2, 3}, "x and z follow the parent, y reaches the target");
}

TEST_F(TweenTest, PingPongOverTwoLoopsReturnsToTheStart) {
    box.SetLocalPosition({0, 1, 0});
    int completed = 0;
    TweenSpec t = Move(box, {0, 3, 0}, 0.25);
    // The duration is that of one pass, so two loops of 0.25 s take 30 frames.
    t.loops = 2;
    t.pingPong = true;
    t.onComplete = [&] { ++completed; };
    scene.tweens().Start(t);
    Frames(15);
    ExpectNear(box.Position(), {0, 3, 0}, "end of the outward pass");
    // 8 of the 15 frames back: the height is about 3 - 2 * 8 / 15 = 1.93, strictly between the two
    // ends.
    Frames(8);
    EXPECT_GT(box.Position().y, 1.0f);
    EXPECT_LT(box.Position().y, 3.0f);
    Frames(7);
    ExpectNear(box.Position(), {0, 1, 0}, "back at the start");
    // The callback belongs to the whole tween, not to each loop.
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, LoopsWithoutPingPongRestartFromTheStart) {
    TweenSpec t = Move(box, {0, 0, 4}, 0.25);
    t.loops = 2;
    scene.tweens().Start(t);
    Frames(18);
    // 18 frames are one pass of 15 and 3 more, and 3 / 15 of 4 is 0.8. A tween that turned round
    // would be at 3.2.
    ExpectNear(box.Position(), {0, 0, 0.8f}, "second pass, a fifth in");
    Frames(12);
    ExpectNear(box.Position(), {0, 0, 4}, "end");
}

TEST_F(TweenTest, ATweenOfADestroyedObjectEndsSilently) {
    int completed = 0;
    TweenSpec t = Move(box, {0, 5, 0}, 0.5);
    t.onComplete = [&] { ++completed; };
    const TweenId id = scene.tweens().Start(t);
    Frames(5);
    scene.Destroy(box);
    // Far more than the 25 frames the tween had left, so a callback that was merely late would be
    // counted too.
    Frames(60);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(scene.tweens().IsRunning(id));
    EXPECT_EQ(scene.tweens().Count(), 0u);
}

TEST_F(TweenTest, ATweenStartedInASequenceStepBeginsToMoveInTheNextFrame) {
    // Tweens advance before sequences resume, so a tween started by a resumed step waits a frame,
    // while one started by a frame step moves in the same frame.
    Hooks& h = scene.CreateObject("h").AddComponent<Hooks>();
    GameObject& other = scene.CreateObject("other");
    std::vector<float> boxHeights, otherHeights;
    // The coroutine reaches its captures through this lambda object, so the lambda needs a name
    // and must live until the sequence has finished. Called as a temporary, it would be gone when
    // the sequence resumes.
    auto seq = [&]() -> Sequence {
        co_await NextFrame();
        scene.tweens().Start(Move(box, {0, 6, 0}, 1));
    };
    h.update = [&](Hooks& self) {
        if (scene.frame() == 0) self.StartSequence(seq());
        if (scene.frame() == 1) scene.tweens().Start(Move(other, {0, 6, 0}, 1));
    };
    h.lateUpdate = [&](Hooks&) {
        boxHeights.push_back(box.Position().y);
        otherHeights.push_back(other.Position().y);
    };
    Frames(3);
    ASSERT_EQ(boxHeights.size(), 3u);
    // Both tweens start in frame 1 and rise by 6 / 60 = 0.1 a frame. The one from the update has
    // moved by the end of that frame, while the one from the sequence first moves in frame 2.
    const float boxExpected[] = {0, 0, 0.1f}, otherExpected[] = {0, 0.1f, 0.2f};
    for (int f = 0; f < 3; ++f) {
        EXPECT_NEAR(boxHeights[f], boxExpected[f], 1e-5f) << "tween started by the sequence, frame " << f;
        EXPECT_NEAR(otherHeights[f], otherExpected[f], 1e-5f) << "tween started by the update, frame " << f;
    }
}

TEST_F(TweenTest, StoppingATweenLeavesTheObjectWhereItIs) {
    int completed = 0;
    TweenSpec t = Move(box, {0, 0, 6}, 1);
    t.onComplete = [&] { ++completed; };
    const TweenId id = scene.tweens().Start(t);
    Frames(10);
    scene.tweens().Stop(id);
    Frames(60);
    // 10 of 60 frames had passed, so the box stays a sixth of the way along, at 1 of 6.
    ExpectNear(box.Position(), {0, 0, 1}, "where it was stopped");
    EXPECT_EQ(completed, 0);
}
