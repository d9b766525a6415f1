// The 3D part of a scene as draw lists: lit mesh instances, world text, lines and particles.
#pragma once

#include "engine/core/math.h"
#include "frontend/render/AvatarRig.h"
#include "frontend/render/MeshInstance.h"
#include "frontend/render/Particles.h"
#include "frontend/render/SpriteBatch.h"
#include "frontend/text/TextAtlas.h"

#include <array>
#include <vector>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace frontend {

inline constexpr int kMeshKindCount = 6;
/// Diamonds turn about their own vertical axis as they are drawn, from the scene's start.
inline constexpr float kDiamondTurnDegreesPerSecond = 210;

/// Where the camera looks from, for billboards and lines that face it.
struct ViewAxes {
    engine::Vec3 right{1, 0, 0};
    engine::Vec3 up{0, 1, 0};
    engine::Vec3 forward{0, 0, 1};
};

class WorldBatch {
public:
    /// Collects everything drawn in 3D from the scene's active objects outside canvases.
    void Build(engine::Scene& scene, const TextAtlas& atlas, const ViewAxes& view);

    /// Opaque instances of one mesh kind.
    [[nodiscard]] const std::vector<MeshInstance>& opaque(engine::MeshKind kind) const { return opaque_[size_t(kind)]; }
    /// Instances whose colour is see-through, to draw after everything opaque.
    [[nodiscard]] const std::vector<MeshInstance>& translucent() const { return translucent_; }
    /// World text, lines and particles, blended over the meshes.
    [[nodiscard]] const SpriteBatch& sprites() const { return sprites_; }

private:
    void Object(const engine::GameObject& obj, const TextAtlas& atlas, const ViewAxes& view, double time,
                uint64_t frame);
    void Add(const MeshInstance& instance);

    std::array<std::vector<MeshInstance>, kMeshKindCount> opaque_;
    std::vector<MeshInstance> translucent_;
    std::vector<MeshInstance> figure_;
    SpriteBatch sprites_;
    std::vector<Particle> particles_;
    std::vector<GlyphQuad> glyphs_;
    std::vector<engine::Vec3> points_;
    AvatarRig rig_;
};

/// Appends a ribbon through world points that turns its face to the camera.
void AddRibbon(const std::vector<engine::Vec3>& points, float width, engine::Color start, engine::Color end,
               engine::Vec3 viewForward, SpriteBatch& out);

}  // namespace frontend
