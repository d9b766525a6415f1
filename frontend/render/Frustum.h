// What a projection can see, as planes: the passes leave out the meshes that cannot reach it.
#pragma once

#include "engine/core/math.h"

#include <array>

namespace frontend {

class Frustum {
public:
    /// The clip volume of `viewProjection` (GL clip space: |x|, |y|, |z| ≤ w) as planes in world space.
    explicit Frustum(const engine::Mat4& viewProjection);

    /// Whether a sphere reaches into the volume; with `sidesOnly` the near and far planes are not
    /// asked (depth is left to the pass).
    [[nodiscard]] bool Touches(engine::Vec3 centre, float radius, bool sidesOnly = false) const;

private:
    struct Plane {
        engine::Vec3 normal;  ///< unit, pointing inside
        float offset;         ///< normal · p + offset ≥ 0 inside
    };
    std::array<Plane, 6> planes_{};  ///< left, right, bottom, top, near, far
};

/// The centre of the unit mesh (inside ±0.5 on every axis) that `model` places, and the radius of a
/// sphere around it holding the whole mesh.
[[nodiscard]] engine::Vec3 UnitMeshCentre(const engine::Mat4& model);
[[nodiscard]] float UnitMeshRadius(const engine::Mat4& model);

}  // namespace frontend
