// The circle's radius and the dots' size are chosen together: dots on a full circle never overlap.
#include "game/level/PadGeometry.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vec2;

namespace {

constexpr float kMaxDotSize = 190;
constexpr float kCircleRadius = 0.36f * (kPadSize.x < kPadSize.y ? kPadSize.x : kPadSize.y);

}  // namespace

Vec2 ShuffleButtonCentre(bool leftHanded) {
    // Far enough in that the whole button lies inside the pad background's rounded corner.
    const float inset = kShuffleButtonSize * 0.5f + 20;
    return {leftHanded ? inset : kPadSize.x - inset, inset};
}

std::vector<Vec2> DotCentres(const PadData& pad) {
    std::vector<Vec2> out;
    const size_t n = pad.letters.size();
    if (!pad.layout.empty()) {
        for (const Vec2& f : pad.layout) out.push_back({f.x * kPadSize.x, f.y * kPadSize.y});
        return out;
    }
    const Vec2 centre = kPadSize * 0.5f;
    const float radius = n > 1 ? kCircleRadius : 0;
    for (size_t i = 0; i < n; ++i) {
        const float angle = (90.0f - 360.0f * float(i) / float(n)) * engine::kDegToRad;
        out.push_back(centre + Vec2{std::cos(angle), std::sin(angle)} * radius);
    }
    return out;
}

// Large enough to hit with a finger, small enough that neighbours on a full circle keep a gap between
// them that a finger sliding past a dot can pass through.
float DotSize(size_t count) {
    const float spacing = 2 * engine::kPi * kCircleRadius / float(count);
    return count > 1 ? std::min(kMaxDotSize, 0.68f * spacing) : kMaxDotSize;
}

}  // namespace game
