// One lit mesh to draw this frame: its shape, placement and colour.
#pragma once

#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"

namespace frontend {

struct MeshInstance {
    engine::MeshKind kind = engine::MeshKind::Cube;
    engine::Mat4 model;  ///< unit mesh to world
    engine::Color color;
    bool castsShadow = true;
};

}  // namespace frontend
