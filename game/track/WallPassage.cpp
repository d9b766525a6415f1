// The pieces left of a block are made when the wall is paid, which happens once per wall and lane.
#include "game/track/WallPassage.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game::runner {

using namespace engine;

void OpenPassage(GameObject& wall, float laneX) {
    MeshRenderer* block = wall.GetComponent<MeshRenderer>();
    if (!block || !block->isActiveAndEnabled()) return;
    // The counts are printed on the block's faces, across the opening.
    std::vector<GameObject*> printed;
    for (GameObject* child : wall.children())
        if (child->GetComponent<TextMesh>()) printed.push_back(child);
    for (GameObject* label : printed) label->SetActive(false);
    block->SetEnabled(false);
    // In the block's own space: its edges and the opening's, the opening held inside the block.
    const float half = block->size.x * 0.5f;
    const float centre = laneX - wall.Position().x;
    const float left = std::clamp(centre - kPassageWidth * 0.5f, -half, half);
    const float right = std::clamp(centre + kPassageWidth * 0.5f, -half, half);
    const float from[2] = {-half, right}, to[2] = {left, half};
    for (int side = 0; side < 2; ++side) {
        const float width = to[side] - from[side];
        if (width <= 0) continue;
        GameObject& piece = wall.scene().CreateObject(wall.name + "Side", &wall);
        piece.SetLocalPosition({(from[side] + to[side]) * 0.5f, 0, 0});
        MeshRenderer& r = piece.AddComponent<MeshRenderer>();
        r.mesh = block->mesh;
        r.size = {width, block->size.y, block->size.z};
        r.materials = block->materials;
        r.castsShadow = block->castsShadow;
    }
}

}  // namespace game::runner
