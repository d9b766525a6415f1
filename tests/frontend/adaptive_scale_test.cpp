// The page's drawn-pixel scale follows the frame rate: down a step after late frames, never below one
// drawn pixel per CSS pixel, back up after a while on time, never above the full scale; a hidden
// page's long wait is not a slow frame, and a held finger keeps its pixels until it lifts.
#include "frontend/render/AdaptiveScale.h"

#include <gtest/gtest.h>

using frontend::AdaptiveScale;

namespace {

constexpr double kOnTime = 1.0 / 60, kLate = 1.0 / 30, kFull = 2.0;

/// Feeds `frames` frames of `seconds` each; returns how many of them changed the scale.
int Feed(AdaptiveScale& scale, int frames, double seconds, bool held = false, double full = kFull) {
    int changes = 0;
    for (int i = 0; i < frames; ++i) changes += scale.Frame(seconds, full, held) ? 1 : 0;
    return changes;
}

constexpr int kWindow = AdaptiveScale::kWindowFrames;

}  // namespace

TEST(FrontendAdaptiveScale, StepsDownWhileLateAndBackUpWhileOnTime) {
    AdaptiveScale scale;
    Feed(scale, 10 * kWindow, kOnTime);
    EXPECT_EQ(scale.Scale(kFull), kFull) << "frames on time keep the full scale";

    EXPECT_EQ(Feed(scale, kWindow, kLate), 1);
    EXPECT_EQ(scale.Scale(kFull), kFull - AdaptiveScale::kStep) << "one late window, one step";
    Feed(scale, 20 * kWindow, kLate);
    EXPECT_EQ(scale.Scale(kFull), AdaptiveScale::kFloor) << "late frames go no lower than the floor";

    EXPECT_EQ(Feed(scale, (AdaptiveScale::kSteadyWindows - 1) * kWindow, kOnTime), 0) << "a step up waits";
    EXPECT_EQ(Feed(scale, kWindow, kOnTime), 1);
    EXPECT_EQ(scale.Scale(kFull), AdaptiveScale::kFloor + AdaptiveScale::kStep);
    Feed(scale, 100 * kWindow, kOnTime);
    EXPECT_EQ(scale.Scale(kFull), kFull) << "frames on time go back to the full scale and no higher";
}

TEST(FrontendAdaptiveScale, ChangesOnlyForSlowFramesOfAShownPageWithNoFingerDown) {
    struct Case {
        const char* name;
        double seconds, full;
        bool held;
        double scale;  ///< after a long run of such frames
    };
    const Case cases[] = {
        {"a hidden page's long waits", 1.0, kFull, false, kFull},
        {"frames between on time and late", 1.0 / 53, kFull, false, kFull},
        {"a finger held down", kLate, kFull, true, kFull},
        {"a screen of one pixel per CSS pixel", kLate, 1.0, false, 1.0},
        {"a scale below one is left as it is", kLate, 0.75, false, 0.75},
    };
    for (const Case& c : cases) {
        AdaptiveScale scale;
        EXPECT_EQ(Feed(scale, 20 * kWindow, c.seconds, c.held, c.full), 0) << c.name;
        EXPECT_EQ(scale.Scale(c.full), c.scale) << c.name;
    }
}

TEST(FrontendAdaptiveScale, AStepDecidedUnderAFingerComesOnceItLifts) {
    AdaptiveScale scale;
    EXPECT_EQ(Feed(scale, kWindow, kLate, true), 0);
    EXPECT_EQ(scale.Scale(kFull), kFull);
    EXPECT_TRUE(scale.Frame(kOnTime, kFull, false));
    EXPECT_EQ(scale.Scale(kFull), kFull - AdaptiveScale::kStep);
}

TEST(FrontendAdaptiveScale, AWindowIsCutByALongWait) {
    // Late frames on either side of a hidden spell are two half windows, neither of them a late one.
    AdaptiveScale scale;
    Feed(scale, kWindow - 1, kLate);
    EXPECT_FALSE(scale.Frame(2.0, kFull, false));
    EXPECT_EQ(Feed(scale, kWindow - 1, kLate), 0);
    EXPECT_EQ(scale.Scale(kFull), kFull);
}
