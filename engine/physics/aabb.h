// Axis-aligned boxes in world space.
#pragma once

#include "engine/core/math.h"

namespace engine {

/// An axis-aligned box in world space.
struct Aabb {
    Vec3 min, max;
    constexpr bool operator==(const Aabb&) const = default;
    [[nodiscard]] bool Overlaps(const Aabb& o) const {
        // Strict on each axis: boxes that merely share a face, such as 0..1 and 1..2 along x, do
        // not overlap.
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y && min.z < o.max.z &&
               o.min.z < max.z;
    }
    [[nodiscard]] bool Encloses(const Aabb& o) const {
        return min.x <= o.min.x && min.y <= o.min.y && min.z <= o.min.z && o.max.x <= max.x && o.max.y <= max.y &&
               o.max.z <= max.z;
    }
    // Both sides move, so a box 1 wide grown by 0.7 becomes 2.4 wide.
    [[nodiscard]] Aabb Grown(float by) const { return {min - Vec3{by, by, by}, max + Vec3{by, by, by}}; }
    [[nodiscard]] bool Contains(Vec3 p) const {
        // Faces count as inside, so Raycast skips a box when the ray starts on its face.
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
};

}  // namespace engine
