// Timed sequences: the first step at once, waits measured in frames of game time, and every way to end one.
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "probe.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using engine::testing::Hooks;

namespace {

// Runs coroutines as sequences owned by a component and logs the frame in which each piece ran.
// StartSequence runs the body up to its first wait before it returns; after that, Step resumes the
// sequences whose wait is over, in the order they were started and after the Update pass. Frames
// are numbered from 0 and last a sixtieth of a second, so a wait in seconds turns into an exact
// frame number. The tests also end sequences by stopping, disabling, deactivating and destroying,
// and check that no further step runs.
constexpr double kDt = 1.0 / 60;

class SequenceTest : public ::testing::Test {
protected:
    /// Steps until the scene has run `frames` frames in all (frame numbers 0 .. frames-1).
    void RunFrames(int frames) {
        // The target is a total, not an addition: RunFrames(1) followed by RunFrames(30) runs 29
        // more frames.
        while (stepped_ < frames) {
            scene.Step(kDt);
            ++stepped_;
        }
    }
    /// The frame now running, or the next one between frames.
    [[nodiscard]] int64_t Frame() const { return stepped_; }

    Scene scene{nullptr, "Test", 1};
    // Built from scene, so it has to be declared after it.
    Hooks& owner = scene.CreateObject("owner").AddComponent<Hooks>();
    std::vector<std::string> log;
    int stepped_ = 0;
};

/// Notes each step with the frame it ran in.
Sequence Steps(std::vector<std::string>& log, const Scene& scene, std::function<Wait()> wait, int steps) {
    for (int i = 0; i < steps; ++i) {
        log.push_back("step" + std::to_string(i) + "@" + std::to_string(scene.frame()));
        // Asks for a fresh wait on each pass. The function is a by-value parameter and so lives in
        // the coroutine itself, surviving the temporary lambda it was passed as.
        co_await wait();
    }
    log.push_back("end@" + std::to_string(scene.frame()));
}

// The log and the scene are kept as references across the waits, so both must outlive the
// sequence.
Sequence Frames(std::vector<std::string>& log, const Scene& scene) {
    log.push_back("a@" + std::to_string(scene.frame()));
    co_await NextFrame();
    log.push_back("b@" + std::to_string(scene.frame()));
    co_await NextFrame();
    log.push_back("c@" + std::to_string(scene.frame()));
}

}  // namespace

TEST_F(SequenceTest, WaitResumesInTheFirstFrameAtOrAfterItsTime) {
    struct Case {
        double seconds;
        int resumeFrame;  // started in frame 0 at time 0, 60 frames a second
    };
    // At 60 frames a second 0.5 s is 30 frames and 0.1 s is 6, while 0.11 s is 6.6 and rounds up
    // to 7. Zero and negative waits still give 1, because a wait never ends in the frame it began
    // in.
    for (const Case& c : {Case{0.5, 30}, Case{0.1, 6}, Case{0.0, 1}, Case{1.0 / 60, 1}, Case{0.11, 7}, Case{-1, 1}}) {
        Scene s{nullptr, "Wait", 1};
        Hooks& h = s.CreateObject("h").AddComponent<Hooks>();
        int resumedIn = -1;
        // The captures live in this lambda object, not in the coroutine, so the lambda must stay
        // alive until the sequence has resumed. The duration is a parameter and is copied in.
        auto body = [&](double seconds) -> Sequence {
            co_await Wait(seconds);
            resumedIn = static_cast<int>(s.frame());
        };
        h.update = [&](Hooks& self) {
            if (s.frame() == 0) self.StartSequence(body(c.seconds));
        };
        // Runs one frame beyond the expected one, so a late resume is recorded with its wrong
        // frame number.
        for (int f = 0; f <= c.resumeFrame + 1; ++f) s.Step(kDt);
        EXPECT_EQ(resumedIn, c.resumeFrame) << "Wait(" << c.seconds << ")";
    }
}

TEST_F(SequenceTest, FirstStepRunsAtOnceAndEachWaitIsMeasuredFromItsOwnStep) {
    // Frame 0 has finished, but the scene still reports 0 until the next Step, so a sequence
    // started now logs frame 0.
    RunFrames(1);
    owner.StartSequence(Steps(
        log, scene, [] { return Wait(0.1); }, 3));
    EXPECT_EQ(log, std::vector<std::string>{"step0@0"});
    RunFrames(30);
    // Each 0.1 s wait is 6 frames from the step before it: 0, 6, 12, and the end at 18.
    EXPECT_EQ(log, (std::vector<std::string>{"step0@0", "step1@6", "step2@12", "end@18"}));
}

TEST_F(SequenceTest, NextFrameResumesInTheFollowingFrameEachTime) {
    RunFrames(3);
    owner.StartSequence(Frames(log, scene));
    RunFrames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"a@2", "b@3", "c@4"}));
}

TEST_F(SequenceTest, EveryWayToEndASequenceKeepsItFromResuming) {
    // The sequence ticks every frame from frame 0; the owner's update ends it in frame 2 and, where
    // that can be undone, frame 4 undoes it.
    using Action = std::function<void(Hooks&, SequenceId)>;
    struct Case {
        const char* name;
        Action end, undo;
        std::vector<std::string> ticks;
    };
    // Frame 2 is missing because the driver acts during Update, before the sequences get their
    // turn in that frame.
    const std::vector<std::string> twoTicks{"tick@0", "tick@1"};
    const Case cases[] = {
        {"stopped", [](Hooks& h, SequenceId id) { h.StopSequence(id); }, nullptr, twoTicks},
        {"all stopped", [](Hooks& h, SequenceId) { h.StopAllSequences(); }, nullptr, twoTicks},
        {"owner disabled", [](Hooks& h, SequenceId) { h.SetEnabled(false); },
         [](Hooks& h, SequenceId) { h.SetEnabled(true); }, twoTicks},
        {"object deactivated", [](Hooks& h, SequenceId) { h.gameObject().SetActive(false); },
         [](Hooks& h, SequenceId) { h.gameObject().SetActive(true); }, twoTicks},
        {"parent deactivated", [](Hooks& h, SequenceId) { h.gameObject().parent()->SetActive(false); },
         [](Hooks& h, SequenceId) { h.gameObject().parent()->SetActive(true); }, twoTicks},
        // Destruction happens at the end of the frame: the sequence has that frame's step, no more.
        {"object destroyed",
         [](Hooks& h, SequenceId) { h.scene().Destroy(h.gameObject()); },
         nullptr,
         {"tick@0", "tick@1", "tick@2"}},
    };
    for (const Case& c : cases) {
        Scene s{nullptr, "End", 1};
        GameObject& parent = s.CreateObject("parent");
        Hooks& h = s.CreateObject("h", &parent).AddComponent<Hooks>();
        // The parent stays active so that undoing a deactivation of the parent reaches the updater.
        Hooks& driver = s.CreateObject("driver").AddComponent<Hooks>();
        std::vector<std::string> ticks;
        SequenceId id = 0;
        auto tick = [&]() -> Sequence {
            for (;;) {
                ticks.push_back("tick@" + std::to_string(s.frame()));
                co_await NextFrame();
            }
        };
        driver.update = [&](Hooks&) {
            // The first tick is written inside this call, in frame 0.
            if (s.frame() == 0) id = h.StartSequence(tick());
            if (s.frame() == 2) c.end(h, id);
            // An empty undo tests false. For the destroyed object this matters, since h no longer
            // exists by frame 4.
            if (s.frame() == 4 && c.undo) c.undo(h, id);
        };
        // Leaves frames 4 to 7 after an undo, enough for a sequence that was merely paused to tick
        // again.
        for (int f = 0; f < 8; ++f) s.Step(kDt);
        EXPECT_EQ(ticks, c.ticks) << c.name;
        EXPECT_FALSE(s.sequences().IsRunning(id)) << c.name;
    }
}

TEST_F(SequenceTest, ADisabledComponentStartsNoSequence) {
    owner.SetEnabled(false);
    // Id 0 means that nothing was started. The log stays empty, so merely creating the coroutine
    // does not run its first step.
    EXPECT_EQ(owner.StartSequence(Frames(log, scene)), 0u);
    RunFrames(3);
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, ASequenceCanStopItselfOrAnotherFromInsideAStep) {
    // Captured by reference and filled in only when StartSequence returns, which is after the
    // first step. The bodies therefore use them only after a first wait.
    SequenceId self = 0, other = 0;
    auto selfStopping = [&]() -> Sequence {
        log.push_back("self 1");
        co_await NextFrame();
        log.push_back("self 2");
        // Stopping from inside does not cut the running step short: the next line still runs, and
        // the sequence ends at its following wait.
        owner.StopSequence(self);
        log.push_back("self 2 ends its step");
        co_await NextFrame();
        log.push_back("self 3");
    };
    auto stopper = [&]() -> Sequence {
        co_await NextFrame();
        log.push_back("stopper");
        owner.StopSequence(other);
    };
    auto victim = [&]() -> Sequence {
        for (int i = 0;; ++i) {
            log.push_back("victim " + std::to_string(i));
            co_await NextFrame();
        }
    };
    RunFrames(1);
    self = owner.StartSequence(selfStopping());
    owner.StartSequence(stopper());
    other = owner.StartSequence(victim());
    RunFrames(5);
    // In frame 1 the stopper runs before the victim (start order), so the victim's turn never comes.
    EXPECT_EQ(log, (std::vector<std::string>{"self 1", "victim 0", "self 2", "self 2 ends its step", "stopper"}));
    // Two were stopped and the stopper ran to its end; none of the three may still be counted.
    EXPECT_EQ(scene.sequences().CountOf(&owner), 0);
}

TEST_F(SequenceTest, ASequenceStartedInsideAStepRunsItsFirstStepAtOnceAndResumesNextFrame) {
    auto inner = [&]() -> Sequence {
        log.push_back("inner@" + std::to_string(scene.frame()));
        co_await NextFrame();
        log.push_back("inner again@" + std::to_string(scene.frame()));
    };
    auto outer = [&]() -> Sequence {
        co_await NextFrame();
        log.push_back("outer@" + std::to_string(scene.frame()));
        // The inner first step runs nested in this call, so its line comes before "outer after".
        // The inner sequence is not resumed again in the same frame, although it joined while
        // sequences were being resumed.
        owner.StartSequence(inner());
        log.push_back("outer after@" + std::to_string(scene.frame()));
    };
    RunFrames(1);
    owner.StartSequence(outer());
    RunFrames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"outer@1", "inner@1", "outer after@1", "inner again@2"}));
}
