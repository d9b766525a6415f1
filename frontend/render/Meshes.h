// The built-in shapes as triangle meshes, generated in code at unit size.
#pragma once

#include "engine/render/mesh_renderer.h"

#include <cstdint>
#include <vector>

namespace frontend {

struct MeshVertex {
    float px, py, pz;  ///< position
    float nx, ny, nz;  ///< outward unit normal
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;  ///< triangles; (b − a) × (c − a) points out of the shape
};

/// How finely round shapes are cut: Full where they are seen up close, Coarse (a third of the
/// segments and rings) where they cover a few pixels or texels of the sun's map.
enum class MeshDetail { Full, Coarse };
inline constexpr int kMeshDetailCount = 2;

/// The unit shape of a kind, inside the box −0.5..0.5 on every axis; a MeshRenderer scales it by its
/// size. Cube, sphere and cylinder fill that box; the capsule's ends are half as tall as they are wide
/// (round at size 1 × 2 × 1); the diamond is a cut gem standing point down; the plane is the square
/// y = 0 facing up. Only the round shapes (sphere, cylinder, capsule) differ by detail.
[[nodiscard]] MeshData BuildMesh(engine::MeshKind kind, MeshDetail detail = MeshDetail::Full);

}  // namespace frontend
