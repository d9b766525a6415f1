// Gives a line renderer the pad's line look: thin, white, in world coordinates.
#pragma once

#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"

namespace game {

/// On an object that also carries a LineRenderer; styles it once at start.
class LineController : public engine::Component {
public:
    static constexpr float kWidth = 0.02f;

    /// The line renderer of this object, found at start.
    engine::Ref<engine::LineRenderer> line;

protected:
    void Start() override;
};

}  // namespace game
