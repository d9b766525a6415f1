// What scene objects draw, as boxes in world space, for checks that one body never stands in another.
#pragma once

#include "engine/physics/aabb.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::testing {

/// The world box of the mesh `o` draws itself: its renderer's size about its position (the track's
/// pieces, the boxes and the avatars are never turned or scaled), shrunk by 1e-3 so that touching a
/// face is not standing in it.
inline engine::Aabb DrawnBounds(const engine::GameObject& o) {
    const engine::Vec3 half = o.GetComponent<engine::MeshRenderer>()->size * 0.5f;
    return engine::Aabb{o.Position() - half, o.Position() + half}.Grown(-1e-3f);
}

/// The world boxes `wall` draws now: its own block and the pieces under it that are drawn.
inline std::vector<engine::Aabb> DrawnBlocks(const engine::GameObject& wall) {
    std::vector<engine::Aabb> out;
    if (const auto* r = wall.GetComponent<engine::MeshRenderer>(); r && r->isActiveAndEnabled())
        out.push_back(DrawnBounds(wall));
    for (const engine::GameObject* child : wall.children())
        if (const auto* r = child->GetComponent<engine::MeshRenderer>(); r && r->isActiveAndEnabled())
            out.push_back(DrawnBounds(*child));
    return out;
}

/// Success when none of `bodies` (objects that draw a mesh) stands in what `wall` draws.
inline ::testing::AssertionResult NoneStandsIn(const engine::GameObject& wall,
                                               const std::vector<const engine::GameObject*>& bodies) {
    for (const engine::Aabb& block : DrawnBlocks(wall))
        for (const engine::GameObject* body : bodies)
            if (DrawnBounds(*body).Overlaps(block)) {
                const engine::Vec3 p = body->Position();
                return ::testing::AssertionFailure()
                       << body->name << " stands in the wall at (" << p.x << ", " << p.y << ", " << p.z << ")";
            }
    return ::testing::AssertionSuccess();
}

}  // namespace game::testing
