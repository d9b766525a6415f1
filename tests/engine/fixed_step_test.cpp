// The window's fixed-rate clock: real frames of any length become whole game steps, none lost.
#include "engine/time/fixed_step.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

constexpr double kStep = 1.0 / 60.0;

TEST(FixedStepClock, RealFramesBecomeWholeStepsAndTheRestCarriesOver) {
    struct Case {
        const char* what;
        std::vector<double> frames;  ///< real seconds
        std::vector<int> steps;      ///< due after each
    };
    // Worked through for the slow display: 2.5 steps give 2 and leave 0.5, and the next 2.5 make
    // 3. A 5 s stall is cut to the clock's 0.1 s, which is 6 steps.
    const Case cases[] = {
        {"a display at the step rate", {kStep, kStep, kStep}, {1, 1, 1}},
        {"a fast display waits for whole steps",
         {kStep / 2, kStep / 2, kStep / 3, kStep / 3, kStep / 3},
         {0, 1, 0, 0, 1}},
        {"a slow display takes several", {kStep * 2.5, kStep * 2.5}, {2, 3}},
        {"a stall is cut to the longest frame", {5.0, kStep}, {6, 1}},
        {"time going back counts as none", {-1.0, kStep}, {0, 1}},
    };
    for (const Case& c : cases) {
        // A new clock for each case, so no remainder leaks from one into the next.
        engine::FixedStepClock clock(kStep, 0.1);
        std::vector<int> got;
        for (double f : c.frames) got.push_back(clock.Advance(f));
        EXPECT_EQ(got, c.steps) << c.what;
    }
}

TEST(FixedStepClock, AMinuteOfUnevenFramesPlaysAMinuteOfSteps) {
    engine::FixedStepClock clock(kStep, 0.1);
    int steps = 0;
    double real = 0;
    for (int i = 0; real < 60 - 1e-9; ++i) {
        // Three frames add up to 0.05 s, or 3 steps, and none reaches the 0.1 s limit, so no time
        // is cut. At the end part of a step may still be waiting in the clock.
        const double frame = (i % 3 == 0 ? 0.011 : i % 3 == 1 ? 0.023 : 0.016);
        real += frame;
        steps += clock.Advance(frame);
    }
    EXPECT_NEAR(steps * kStep, real, kStep);
}

}  // namespace
