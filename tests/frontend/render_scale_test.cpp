// The page's canvas scale: the device's ratio or the page's own request, never beyond the caps, so a
// request of any size gives a canvas a phone can draw.
#include "frontend/render/RenderScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using frontend::RenderScale;

// Runs RenderScale over a table of requests, device ratios and window sizes, checking the scale it
// returns and then the number of pixels that scale would draw. A request of zero, below zero or
// not a number counts as none, and the device's ratio is used.
TEST(FrontendRenderScale, StaysWithinTheCapsWhateverThePageAsks) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // The scale applies to both width and height, so pixels grow with its square; the largest
    // scale allowed is the root of the pixel cap over the window's area.
    const double phoneCap = std::sqrt(frontend::kMaxDrawnPixels / (390.0 * 844.0));  // about 1.9
    struct Case {
        const char* name;
        double requested, ratio, width, height, scale;
    };
    const Case cases[] = {
        {"the device's ratio", 0, 1.5, 390, 844, 1.5},
        {"a high ratio is capped", 0, 3, 200, 300, frontend::kMaxRenderScale},
        {"the pixel cap on a phone at 3x", 0, 3, 390, 844, phoneCap},
        {"a modest request", 0.5, 3, 390, 844, 0.5},
        {"a request above the device's ratio", 2, 1, 200, 300, 2},
        {"a huge request", 1000, 3, 390, 844, phoneCap},
        {"the largest double", 1.7976931348623157e308, 3, 390, 844, phoneCap},
        {"infinity", kInf, 3, 200, 300, frontend::kMaxRenderScale},
        {"a tiny request", 1e-9, 3, 390, 844, frontend::kMinRenderScale},
        {"no request when not a number", std::nan(""), 1, 390, 844, 1},
        {"no request when negative", -4, 1, 390, 844, 1},
        {"the pixel cap wins on a huge window", 1e-9, 1, 8000, 6000, std::sqrt(frontend::kMaxDrawnPixels / 48e6)},
    };
    for (const Case& c : cases) {
        const double scale = RenderScale(c.requested, c.ratio, c.width, c.height);
        EXPECT_NEAR(scale, c.scale, 1e-9) << c.name;
        // Cases held by the pixel cap sit right on the limit, so a tiny relative margin absorbs
        // rounding.
        EXPECT_LE(c.width * c.height * scale * scale, frontend::kMaxDrawnPixels * (1 + 1e-9)) << c.name;
    }
}
