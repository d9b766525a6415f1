// In the camera's own axes (right, up, forward) a point at (x, y, z) from the camera shows inside the
// rectangle when kLeft·z ≤ x ≤ kRight·z and kBottom·z ≤ y ≤ kTop·z, the k the tangents of the
// rectangle's edges. Moving the camera by (px, py, pz) in those axes keeps every condition linear: for
// a given pz each of px and py has an interval of positions that show every point, and the intervals
// only widen as the camera backs away. So the nearest camera is found by bisection on pz, and px and
// py are then the middles of their intervals, which centres the points in the rectangle.
#include "game/camera/LevelEndFraming.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

/// The camera's axes for its Euler angles: the columns of its rotation.
struct Axes {
    engine::Vec3 right, up, forward;
};

Axes AxesOf(engine::Vec3 eulerDegrees) {
    const engine::Mat4 r = engine::Mat4::RotationEuler(eulerDegrees);
    return {{r.At(0, 0), r.At(1, 0), r.At(2, 0)},
            {r.At(0, 1), r.At(1, 1), r.At(2, 1)},
            {r.At(0, 2), r.At(1, 2), r.At(2, 2)}};
}

float Dot(engine::Vec3 a, engine::Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

/// The positions along one screen axis that keep every point between the edges of slopes `low` and
/// `high`, with the camera at depth `pz`: empty (low > high) when there are none.
struct Span {
    float low = -std::numeric_limits<float>::max(), high = std::numeric_limits<float>::max();
};

Span Positions(const std::vector<engine::Vec3>& local, float pz, float engine::Vec3::*axis, float low, float high) {
    Span s;
    for (const engine::Vec3& p : local) {
        const float depth = p.z - pz;
        s.low = std::max(s.low, p.*axis - high * depth);
        s.high = std::min(s.high, p.*axis - low * depth);
    }
    return s;
}

}  // namespace

engine::Vec3 FrameLevelEnd(const std::vector<engine::Vec3>& points, engine::Vec3 eulerDegrees, float fieldOfView,
                           const LevelEndFramingTargets& t) {
    if (points.empty()) return {};
    const Axes axes = AxesOf(eulerDegrees);
    std::vector<engine::Vec3> local;
    for (const engine::Vec3& p : points) local.push_back({Dot(p, axes.right), Dot(p, axes.up), Dot(p, axes.forward)});

    const float tanV = std::tan(fieldOfView * 0.5f * engine::kDegToRad), tanH = tanV * t.aspect;
    const float right = (1 - 2 * t.sideMargin) * tanH, left = -right;
    const float top = (1 - 2 * t.topFromTop) * tanV, bottom = (1 - 2 * t.bottomFromTop) * tanV;
    const auto fits = [&](float pz) {
        const Span x = Positions(local, pz, &engine::Vec3::x, left, right);
        const Span y = Positions(local, pz, &engine::Vec3::y, bottom, top);
        return x.low <= x.high && y.low <= y.high;
    };

    // From in front of the nearest point, back until everything fits; then halve the gap.
    float nearest = std::numeric_limits<float>::max();
    for (const engine::Vec3& p : local) nearest = std::min(nearest, p.z);
    float nearZ = nearest, farZ = nearest - 1;
    for (int i = 0; i < 64 && !fits(farZ); ++i) farZ = nearZ - 2 * (nearZ - farZ);
    for (int i = 0; i < 40; ++i) {
        const float mid = 0.5f * (nearZ + farZ);
        (fits(mid) ? farZ : nearZ) = mid;
    }
    const Span x = Positions(local, farZ, &engine::Vec3::x, left, right);
    const Span y = Positions(local, farZ, &engine::Vec3::y, bottom, top);
    const float px = 0.5f * (x.low + x.high), py = 0.5f * (y.low + y.high);
    return axes.right * px + axes.up * py + axes.forward * farZ;
}

}  // namespace game
