// Colours are stored as bytes: four per vertex instead of sixteen.
#include "frontend/render/SpriteBatch.h"

#include <algorithm>

namespace frontend {

namespace {

// Clamping first keeps the cast within a byte, so a channel of 1.4 becomes 255; adding 0.5 rounds
// to the nearest step, so 0.5 becomes 127.5 + 0.5 = 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

void SpriteBatch::Push(engine::Vec3 p, float u, float v, engine::Vec2 half, engine::Color c, SpriteKind kind) {
    vertices_.push_back({p.x, p.y, p.z, u, v, half.x, half.y, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a), float(kind)});
}

void SpriteBatch::AddShape(const engine::Vec3 corners[4], engine::Vec2 half, SpriteKind kind, engine::Color color,
                           engine::Vec2 reach) {
    // Unless both axes have a positive reach, the quad ends where the shape does. With half 10 and
    // reach 11.5 the local coordinates run from -11.5 to 11.5, while the shader still cuts the
    // shape at 10.
    if (reach.x <= 0 || reach.y <= 0) reach = half;
    Push(corners[0], -reach.x, -reach.y, half, color, kind);
    Push(corners[1], -reach.x, reach.y, half, color, kind);
    Push(corners[2], reach.x, reach.y, half, color, kind);
    Push(corners[3], reach.x, -reach.y, half, color, kind);
}

void SpriteBatch::AddGlyph(const engine::Vec3 corners[4], const GlyphQuad& q, engine::Color color, bool outlined) {
    const SpriteKind kind = outlined ? SpriteKind::OutlinedGlyph : SpriteKind::Glyph;
    // Glyphs leave the half size at zero, since their shader branch takes the letter's outline
    // from the atlas alone.
    Push(corners[0], q.u0, q.v0, {}, color, kind);
    Push(corners[1], q.u0, q.v1, {}, color, kind);
    Push(corners[2], q.u1, q.v1, {}, color, kind);
    Push(corners[3], q.u1, q.v0, {}, color, kind);
}

void MapRect(const engine::Mat4& w, float x0, float y0, float x1, float y1, engine::Vec3 out[4]) {
    out[0] = w.TransformPoint({x0, y0, 0});
    out[1] = w.TransformPoint({x0, y1, 0});
    out[2] = w.TransformPoint({x1, y1, 0});
    out[3] = w.TransformPoint({x1, y0, 0});
}

}  // namespace frontend
