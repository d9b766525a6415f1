// A tiny allowance keeps a display at exactly the step rate from losing a step to rounding.
#include "engine/time/fixed_step.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kRoundingSeconds = 1e-9;
}

FixedStepClock::FixedStepClock(double stepSeconds, double maxFrameSeconds)
    : step_(stepSeconds > 0 ? stepSeconds : 1.0 / 60.0), maxFrame_(std::max(maxFrameSeconds, step_)) {}

int FixedStepClock::Advance(double seconds) {
    owed_ += std::clamp(seconds, 0.0, maxFrame_);
    int steps = 0;
    while (owed_ + kRoundingSeconds >= step_) {
        owed_ -= step_;
        ++steps;
    }
    owed_ = std::max(owed_, 0.0);
    return steps;
}

}  // namespace engine
