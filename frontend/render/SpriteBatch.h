// Flat quads for everything that is not a lit mesh: UI shapes, glyphs, lines and particles.
#pragma once

#include "engine/core/math.h"
#include "frontend/text/TextAtlas.h"

#include <cstdint>
#include <vector>

namespace frontend {

/// How the sprite shader fills a quad. Shapes are cut from the quad by a distance function, so
/// their edges are smooth at any size.
enum class SpriteKind : uint8_t {
    Rectangle,
    RoundedRectangle,
    Circle,         ///< the ellipse inscribed in the quad
    Diamond,        ///< the rhombus touching the middle of each side
    Star,           ///< five points
    Glyph,          ///< a letter from the text atlas
    OutlinedGlyph,  ///< a letter with a dark rim, for light text over busy backgrounds
    SoftDot,        ///< a round spot fading to its edge (sparkles)
};

struct SpriteVertex {
    float x, y, z;
    float u, v;          ///< shapes: position in the quad's own units from its centre; glyphs: atlas
    float halfW, halfH;  ///< shapes: half the quad's size in its own units
    uint8_t r, g, b, a;
    float kind;  ///< the SpriteKind
};

/// Quads in drawing order, rebuilt every frame into buffers that keep their capacity.
class SpriteBatch {
public:
    void Clear() { vertices_.clear(); }
    /// A shape over four corners (bottom left, top left, top right, bottom right) whose size in its
    /// own units is 2·half. The corners may reach beyond the shape (`reach`, the quad's half size in
    /// the same units; none: the shape's own) so its smoothed edge is not cut by the quad's.
    void AddShape(const engine::Vec3 corners[4], engine::Vec2 half, SpriteKind kind, engine::Color color,
                  engine::Vec2 reach = {});
    /// A glyph over four corners, as laid out in `quad`.
    void AddGlyph(const engine::Vec3 corners[4], const GlyphQuad& quad, engine::Color color, bool outlined);

    [[nodiscard]] const std::vector<SpriteVertex>& vertices() const { return vertices_; }
    [[nodiscard]] size_t quadCount() const { return vertices_.size() / 4; }

private:
    void Push(engine::Vec3 p, float u, float v, engine::Vec2 half, engine::Color c, SpriteKind kind);
    std::vector<SpriteVertex> vertices_;
};

/// The four corners of the local rectangle [x0, x1] × [y0, y1] under `world` (bottom left first,
/// clockwise as GetWorldCorners gives them).
void MapRect(const engine::Mat4& world, float x0, float y0, float x1, float y1, engine::Vec3 out[4]);

}  // namespace frontend
