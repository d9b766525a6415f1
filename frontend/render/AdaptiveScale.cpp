// A step down follows one late window; a step up waits for several on time in a row, so a phone at
// the edge settles on the lower scale instead of swinging between two.
#include "frontend/render/AdaptiveScale.h"

#include <algorithm>

namespace frontend {

bool AdaptiveScale::Frame(double seconds, double full, bool held) {
    if (seconds > kGapSeconds || seconds <= 0) {
        sum_ = 0;
        frames_ = 0;
        return false;
    }
    sum_ += seconds;
    if (++frames_ >= kWindowFrames) {
        const double mean = sum_ / frames_;
        sum_ = 0;
        frames_ = 0;
        const double current = Scale(full);
        if (mean > kLateSeconds && current > kFloor) {
            pending_ = -1;
            onTime_ = 0;
        } else if (mean < kOnTimeSeconds && current < full) {
            if (++onTime_ >= kSteadyWindows) pending_ = +1;
        } else {
            onTime_ = 0;
        }
    }
    if (pending_ == 0 || held) return false;
    const double current = Scale(full);
    limit_ = pending_ < 0 ? std::max(kFloor, current - kStep) : current + kStep;
    if (limit_ >= full) limit_ = kNone;
    pending_ = 0;
    onTime_ = 0;
    return Scale(full) != current;
}

double AdaptiveScale::Scale(double full) const { return full <= kFloor ? full : std::clamp(limit_, kFloor, full); }

}  // namespace frontend
