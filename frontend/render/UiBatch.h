// The screen UI of a scene as sprite quads: every active canvas in sorting order, its elements
// depth-first in child order.
#pragma once

#include "frontend/render/SpriteBatch.h"
#include "frontend/text/TextAtlas.h"

#include <vector>

namespace engine {
class Canvas;
class LineRenderer;
class GameObject;
class Scene;
}  // namespace engine

namespace frontend {

class UiBatch {
public:
    /// Fits every active canvas to its scene's screen and appends its images, slider fills, texts
    /// and screen-space lines to `out`, in screen pixels. A canvas inside another is drawn as its
    /// own layer, at its own sorting order.
    void Build(engine::Scene& scene, const TextAtlas& atlas, SpriteBatch& out);

private:
    void Element(const engine::GameObject& obj, const TextAtlas& atlas, SpriteBatch& out);
    void Tree(const engine::GameObject& obj, const TextAtlas& atlas, SpriteBatch& out, bool isRoot);

    std::vector<engine::Canvas*> canvases_;
    std::vector<GlyphQuad> glyphs_;
    std::vector<engine::Vec3> points_;
};

/// How far an image's quad reaches beyond its rectangle on every side, in pixels, so the shape's
/// smoothed edge is whole: the rasteriser never draws pixels on a quad's right and top edges.
inline constexpr float kImageEdgeMarginPx = 1.5f;

/// Whether light text should get a dark rim to stay readable over bright backgrounds.
[[nodiscard]] bool WantsOutline(engine::Color textColor);

/// The line's points in world space: its own list, or its local points mapped through its object.
[[nodiscard]] const std::vector<engine::Vec3>& LinePoints(const engine::LineRenderer& line,
                                                          std::vector<engine::Vec3>& scratch);

/// Appends a strip through `points` of the given width (same units as the points) in the plane
/// z = const, colours blended from start to end along it.
void AddFlatLine(const std::vector<engine::Vec3>& points, float width, engine::Color start, engine::Color end,
                 SpriteBatch& out);

}  // namespace frontend
