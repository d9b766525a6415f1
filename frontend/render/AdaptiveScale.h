// The drawn-pixel scale that keeps the page's frame rate: when frames run late the canvas is drawn
// with fewer pixels per CSS pixel, a step at a time down toward one, and when they keep time again for
// a while it steps back up toward the full scale. A slow phone trades sharpness for smooth frames.
// While a finger or button is down the scale waits: a gesture keeps the pixels it started on.
#pragma once

#include <limits>

namespace frontend {

/// Steps the drawn-pixel scale by the frame times it is given.
class AdaptiveScale {
public:
    static constexpr double kStep = 0.25;               ///< drawn pixels per CSS pixel, one step
    static constexpr double kFloor = 1.0;               ///< never stepped below one drawn pixel per CSS pixel
    static constexpr int kWindowFrames = 30;            ///< frames averaged before a step down is decided
    static constexpr double kLateSeconds = 1.0 / 50;    ///< a window slower than this on average is late
    static constexpr double kOnTimeSeconds = 1.0 / 56;  ///< a window faster than this keeps time
    static constexpr int kSteadyWindows = 6;            ///< windows on time in a row before a step up
    static constexpr double kGapSeconds = 0.25;         ///< a longer wait is a hidden or stalled page, not a slow frame

    /// Takes the `seconds` since the last frame (`full` unadapted, `held` with a finger down); true if Scale changed.
    bool Frame(double seconds, double full, bool held);

    /// The scale the canvas is drawn at: `full`, or less while frames have been running late.
    double Scale(double full) const;

private:
    static constexpr double kNone = std::numeric_limits<double>::infinity();
    double limit_ = kNone;  ///< none until a window has run late
    double sum_ = 0;
    int frames_ = 0, onTime_ = 0;
    int pending_ = 0;  ///< a step decided while held: -1 down, +1 up
};

}  // namespace frontend
