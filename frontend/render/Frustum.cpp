// The planes come straight from the matrix's rows (a clip-space bound such as x ≤ w is the plane
// (row3 − row0) · p ≥ 0 in world space), normalised so distances are in world units.
#include "frontend/render/Frustum.h"

namespace frontend {

using engine::Mat4;
using engine::Vec3;

Frustum::Frustum(const Mat4& vp) {
    const auto row = [&vp](int r, float sign) {
        return std::array<float, 4>{vp.At(3, 0) + sign * vp.At(r, 0), vp.At(3, 1) + sign * vp.At(r, 1),
                                    vp.At(3, 2) + sign * vp.At(r, 2), vp.At(3, 3) + sign * vp.At(r, 3)};
    };
    for (int i = 0; i < 6; ++i) {
        const std::array<float, 4> p = row(i / 2, i % 2 == 0 ? 1.0f : -1.0f);
        const Vec3 n{p[0], p[1], p[2]};
        const float length = n.Length();
        planes_[size_t(i)] = length > 0 ? Plane{n * (1 / length), p[3] / length} : Plane{{0, 0, 0}, 1};
    }
}

bool Frustum::Touches(Vec3 centre, float radius, bool sidesOnly) const {
    const size_t count = sidesOnly ? 4 : 6;
    for (size_t i = 0; i < count; ++i)
        if (Vec3::Dot(planes_[i].normal, centre) + planes_[i].offset < -radius) return false;
    return true;
}

Vec3 UnitMeshCentre(const Mat4& model) { return {model.At(0, 3), model.At(1, 3), model.At(2, 3)}; }

float UnitMeshRadius(const Mat4& model) {
    // A corner of the unit box lands at most half of each column's length away from the centre.
    float sum = 0;
    for (int col = 0; col < 3; ++col) sum += Vec3{model.At(0, col), model.At(1, col), model.At(2, col)}.Length();
    return 0.5f * sum;
}

}  // namespace frontend
