// Shapes are built from rings of vertices: round ones share normals along a ring for smooth shading,
// the cube and the gem repeat vertices per face so their facets stay flat.
#include "frontend/render/Meshes.h"

#include <cmath>

namespace frontend {

using engine::kPi;
using engine::MeshKind;
using engine::Vec3;

namespace {

constexpr int kFullSegments = 24;  ///< around the round shapes, at full detail
constexpr int kCoarseShare = 3;    ///< a coarse shape has a third of the segments and rings

void Vertex(MeshData& m, Vec3 p, Vec3 n) { m.vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z}); }

uint16_t NextIndex(const MeshData& m) { return static_cast<uint16_t>(m.vertices.size()); }

/// Two triangles a b c, a c d, oriented so that their normal points along `outward`.
void Quad(MeshData& m, uint16_t a, uint16_t b, uint16_t c, uint16_t d, Vec3 outward) {
    const auto at = [&](uint16_t i) { return Vec3{m.vertices[i].px, m.vertices[i].py, m.vertices[i].pz}; };
    // The diagonals' cross product stays true when two corners meet (a quad at a pole).
    const Vec3 n = Vec3::Cross(at(c) - at(a), at(d) - at(b));
    if (Vec3::Dot(n, outward) >= 0)
        m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
    else
        m.indices.insert(m.indices.end(), {a, c, b, a, d, c});
}

/// A flat convex facet (a fan from its first corner) with its own vertices, turned to face away
/// from `inside`.
void Facet(MeshData& m, const std::vector<Vec3>& corners, Vec3 inside) {
    Vec3 n = Vec3::Cross(corners[1] - corners[0], corners[2] - corners[0]).Normalized();
    const bool flip = Vec3::Dot(n, corners[0] - inside) < 0;
    if (flip) n = -n;
    const uint16_t first = NextIndex(m);
    for (Vec3 p : corners) Vertex(m, p, n);
    for (size_t i = 1; i + 1 < corners.size(); ++i) {
        const uint16_t b = uint16_t(first + i), c = uint16_t(first + i + 1);
        if (flip)
            m.indices.insert(m.indices.end(), {first, c, b});
        else
            m.indices.insert(m.indices.end(), {first, b, c});
    }
}

MeshData Cube() {
    MeshData m;
    const float h = 0.5f;
    // Each face: its normal axis and the two axes spanning it.
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (Vec3 n : normals) {
        const Vec3 u = std::fabs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        const Vec3 v = Vec3::Cross(n, u);
        const uint16_t a = NextIndex(m);
        for (Vec3 corner : {n * h - u * h - v * h, n * h + u * h - v * h, n * h + u * h + v * h, n * h - u * h + v * h})
            Vertex(m, corner, n);
        Quad(m, a, uint16_t(a + 1), uint16_t(a + 2), uint16_t(a + 3), n);
    }
    return m;
}

/// A surface of revolution around y: `profile(t)` gives (radius, height) for t from 0 (bottom) to
/// 1 (top) over `rings` + 1 rings of `segments`; normals come from the profile's slope.
template <class Profile>
void Revolve(MeshData& m, int rings, int segments, Profile profile, float radialScale, float heightScale) {
    const uint16_t first = NextIndex(m);
    for (int r = 0; r <= rings; ++r) {
        const float t = float(r) / float(rings);
        const auto [radius, y] = profile(t);
        // The slope by a small step along the profile gives the normal in the (radius, y) plane.
        const float dt = 1e-3f;
        const auto [r0, y0] = profile(t > dt ? t - dt : t);
        const auto [r1, y1] = profile(t < 1 - dt ? t + dt : t);
        float nr = (y1 - y0) / heightScale, ny = -(r1 - r0) / radialScale;
        const float len = std::sqrt(nr * nr + ny * ny);
        nr /= len;
        ny /= len;
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * kPi * float(s) / float(segments);
            const float cx = std::cos(a), cz = std::sin(a);
            Vertex(m, {cx * radius * radialScale, y * heightScale, cz * radius * radialScale},
                   Vec3{cx * nr, ny, cz * nr}.Normalized());
        }
    }
    const int stride = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const auto idx = [&](int rr, int ss) { return uint16_t(first + rr * stride + ss); };
            const MeshVertex& v = m.vertices[idx(r, s)];
            const MeshVertex& w = m.vertices[idx(r + 1, s)];
            Quad(m, idx(r, s), idx(r, s + 1), idx(r + 1, s + 1), idx(r + 1, s),
                 Vec3{v.nx + w.nx, v.ny + w.ny, v.nz + w.nz});
        }
}

/// A flat disc of `segments` closing a revolved shape at height y.
void Cap(MeshData& m, float y, float radius, float ny, int segments) {
    const uint16_t centre = NextIndex(m);
    Vertex(m, {0, y, 0}, {0, ny, 0});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * kPi * float(s) / float(segments);
        Vertex(m, {std::cos(a) * radius, y, std::sin(a) * radius}, {0, ny, 0});
    }
    for (int s = 0; s < segments; ++s) {
        const uint16_t a = uint16_t(centre + 1 + s), b = uint16_t(centre + 2 + s);
        const Vec3 pa{m.vertices[a].px, y, m.vertices[a].pz}, pb{m.vertices[b].px, y, m.vertices[b].pz};
        if (Vec3::Cross(pa - Vec3{0, y, 0}, pb - Vec3{0, y, 0}).y * ny >= 0)
            m.indices.insert(m.indices.end(), {centre, a, b});
        else
            m.indices.insert(m.indices.end(), {centre, b, a});
    }
}

struct RadiusHeight {
    float radius, y;
};

/// Full detail's count, or its share at coarse detail.
int Cut(int full, MeshDetail detail) { return detail == MeshDetail::Full ? full : full / kCoarseShare; }

MeshData Sphere(MeshDetail detail) {
    MeshData m;
    Revolve(
        m, Cut(16, detail), Cut(kFullSegments, detail),
        [](float t) {
            return RadiusHeight{0.5f * std::sin(t * kPi), -0.5f * std::cos(t * kPi)};
        },
        1, 1);
    return m;
}

MeshData Cylinder(MeshDetail detail) {
    MeshData m;
    const int segments = Cut(kFullSegments, detail);
    Revolve(
        m, 1, segments,
        [](float t) {
            return RadiusHeight{0.5f, t - 0.5f};
        },
        1, 1);
    Cap(m, 0.5f, 0.5f, 1, segments);
    Cap(m, -0.5f, 0.5f, -1, segments);
    return m;
}

MeshData Capsule(MeshDetail detail) {
    MeshData m;
    // Bottom cap, straight middle, top cap: quarter circles of radius 0.5 squashed to 0.25 tall.
    Revolve(
        m, Cut(24, detail), Cut(kFullSegments, detail),
        [](float t) {
            if (t < 0.25f) {
                const float a = t / 0.25f * kPi * 0.5f;
                return RadiusHeight{0.5f * std::sin(a), -0.25f - 0.25f * std::cos(a)};
            }
            if (t > 0.75f) {
                const float a = (t - 0.75f) / 0.25f * kPi * 0.5f;
                return RadiusHeight{0.5f * std::cos(a), 0.25f + 0.25f * std::sin(a)};
            }
            return RadiusHeight{0.5f, (t - 0.5f)};
        },
        1, 1);
    return m;
}

MeshData Diamond() {
    MeshData m;
    constexpr int kSides = 8;
    const float tableY = 0.32f, girdleY = 0.08f, tipY = -0.5f;
    const float tableR = 0.28f, girdleR = 0.5f;
    const Vec3 inside{0, (tableY + tipY) * 0.5f, 0};
    const auto ring = [](float r, float y, int i) {
        const float a = 2 * kPi * float(i) / float(kSides);
        return Vec3{std::cos(a) * r, y, std::sin(a) * r};
    };
    std::vector<Vec3> table;
    for (int i = 0; i < kSides; ++i) {
        const Vec3 t0 = ring(tableR, tableY, i), t1 = ring(tableR, tableY, i + 1);
        const Vec3 g0 = ring(girdleR, girdleY, i), g1 = ring(girdleR, girdleY, i + 1);
        Facet(m, {t0, t1, g1, g0}, inside);            // crown
        Facet(m, {g0, g1, Vec3{0, tipY, 0}}, inside);  // pavilion
        table.push_back(t0);
    }
    Facet(m, table, inside);
    return m;
}

MeshData Plane() {
    MeshData m;
    for (Vec3 p : {Vec3{-0.5f, 0, -0.5f}, Vec3{0.5f, 0, -0.5f}, Vec3{0.5f, 0, 0.5f}, Vec3{-0.5f, 0, 0.5f}})
        Vertex(m, p, {0, 1, 0});
    Quad(m, 0, 1, 2, 3, {0, 1, 0});
    return m;
}

}  // namespace

MeshData BuildMesh(MeshKind kind, MeshDetail detail) {
    switch (kind) {
        case MeshKind::Cube: return Cube();
        case MeshKind::Sphere: return Sphere(detail);
        case MeshKind::Cylinder: return Cylinder(detail);
        case MeshKind::Diamond: return Diamond();
        case MeshKind::Capsule: return Capsule(detail);
        case MeshKind::Plane: return Plane();
    }
    return Cube();
}

}  // namespace frontend
