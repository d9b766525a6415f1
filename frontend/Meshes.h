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

/// The unit shape of a kind, inside the box −0.5..0.5 on every axis; a MeshRenderer scales it by its
/// size. Cube, sphere and cylinder fill that box; the capsule's ends are half as tall as they are wide
/// (round at size 1 × 2 × 1); the diamond is a cut gem standing point down; the plane is the square
/// y = 0 facing up.
[[nodiscard]] MeshData BuildMesh(engine::MeshKind kind);

}  // namespace frontend
