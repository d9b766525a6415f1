// Exponential smoothing with a per-second rate, the same whatever the frame rate.
#pragma once

#include "engine/core/math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game::smoothing {

/// The share of the gap closed in a frame of `dt` seconds when `rate` of it is left after one second:
/// clamp(1 - rate^dt, 0, 1) in single precision.
[[nodiscard]] inline float Factor(float rate, float dt) {
    // Asked every frame with the same rate and frame time: the factor of the last pair is kept.
    thread_local float lastRate = std::numeric_limits<float>::quiet_NaN(), lastDt = lastRate, last = 0;
    if (rate != lastRate || dt != lastDt) {
        lastRate = rate;
        lastDt = dt;
        last = std::clamp(1.0f - std::pow(rate, dt), 0.0f, 1.0f);
    }
    return last;
}

[[nodiscard]] inline engine::Vec3 Towards(engine::Vec3 source, engine::Vec3 target, float rate, float dt) {
    return source + (target - source) * Factor(rate, dt);
}

[[nodiscard]] inline float Towards(float source, float target, float rate, float dt) {
    return source + (target - source) * Factor(rate, dt);
}

}  // namespace game::smoothing
