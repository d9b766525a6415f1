// Each element is drawn from its world matrix, so rotation and scale of any ancestor (a tweened
// pop-up, a rotated line bar) apply to its shape and its text alike.
#include "frontend/render/UiBatch.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"

#include <algorithm>
#include <cmath>

namespace frontend {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

SpriteKind KindOf(engine::ImageShape shape) {
    switch (shape) {
        case engine::ImageShape::Rectangle: return SpriteKind::Rectangle;
        case engine::ImageShape::RoundedRectangle: return SpriteKind::RoundedRectangle;
        case engine::ImageShape::Circle: return SpriteKind::Circle;
        case engine::ImageShape::Diamond: return SpriteKind::Diamond;
        case engine::ImageShape::Star: return SpriteKind::Star;
    }
    // Reached only by a value outside the listed shapes; leaving out a default case lets compilers
    // warn when a new shape is not mapped.
    return SpriteKind::Rectangle;
}

// Gives null for a component that is absent, disabled or on an inactive object, so callers need
// only test the pointer.
template <class T>
const T* Live(const engine::GameObject& obj) {
    const T* c = obj.GetComponent<T>();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

}  // namespace

// Weighs the channels by perceived brightness and ignores alpha: yellow scores 0.886 and gets a
// rim, pure green scores 0.587 and does not.
bool WantsOutline(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b > 0.6f; }

void AddFlatLine(const std::vector<Vec3>& points, float width, Color start, Color end, SpriteBatch& out) {
    if (points.size() < 2 || width <= 0) return;
    const float h = width * 0.5f;
    const size_t segments = points.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
        const Vec3 a = points[i], b = points[i + 1];
        const Vec3 d = b - a;
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // Points that coincide in x and y give no direction, and dividing by their length would
        // spoil the corners.
        if (len < 1e-6f) continue;
        // The direction turned a quarter left and scaled to half the width: for d = (10, 0) and
        // width 4, n is (0, 2), so the strip spans two units to either side.
        const Vec3 n{-d.y / len * h, d.x / len * h, 0};
        const Vec3 corners[4] = {a - n, b - n, b + n, a + n};
        // Each segment has one flat colour, blended by its index and not by the distance covered.
        const Color c = Color{engine::Lerp(start.r, end.r, float(i) / float(segments)),
                              engine::Lerp(start.g, end.g, float(i) / float(segments)),
                              engine::Lerp(start.b, end.b, float(i) / float(segments)),
                              engine::Lerp(start.a, end.a, float(i) / float(segments))};
        out.AddShape(corners, {len * 0.5f, h}, SpriteKind::Rectangle, c);
    }
}

// The result refers either to the line's own list or to `scratch`, so it must be used up before
// `scratch` is filled for another line.
const std::vector<Vec3>& LinePoints(const engine::LineRenderer& line, std::vector<Vec3>& scratch) {
    if (line.useWorldSpace) return line.positions;
    const engine::Mat4 world = line.gameObject().WorldMatrix();
    scratch.clear();
    for (Vec3 p : line.positions) scratch.push_back(world.TransformPoint(p));
    return scratch;
}

void UiBatch::Build(engine::Scene& scene, const TextAtlas& atlas, SpriteBatch& out) {
    canvases_.clear();
    // Nested canvases are collected here as well, which is why Tree may stop at them without
    // losing their content.
    for (const auto& o : scene.objects())
        if (auto* c = o->GetComponent<engine::Canvas>(); c && c->isActiveAndEnabled()) canvases_.push_back(c);
    engine::SortCanvases(canvases_, false);
    for (engine::Canvas* c : canvases_) {
        // Fitting comes before the walk, because Element reads rectangles and world matrices as it
        // goes.
        c->FitToScreen();
        Tree(c->gameObject(), atlas, out, true);
    }
}

void UiBatch::Tree(const engine::GameObject& obj, const TextAtlas& atlas, SpriteBatch& out, bool isRoot) {
    if (!obj.activeInHierarchy() || obj.IsDestroyPending()) return;
    // This tests for the component alone, enabled or not. Build lists only live canvases, so
    // everything below a disabled nested canvas stays undrawn.
    if (!isRoot && obj.GetComponent<engine::Canvas>()) return;  // drawn as its own layer
    // A parent is appended before its children, so they are painted over it. Within one element
    // the order is line, image, slider, text.
    Element(obj, atlas, out);
    for (const engine::GameObject* child : obj.children()) Tree(*child, atlas, out, false);
}

void UiBatch::Element(const engine::GameObject& obj, const TextAtlas& atlas, SpriteBatch& out) {
    const engine::RectTransform* rt = obj.GetComponent<engine::RectTransform>();
    if (const auto* line = Live<engine::LineRenderer>(obj)) {
        // A line under a canvas lives in screen pixels.
        AddFlatLine(LinePoints(*line, points_), line->widthMultiplier, line->startColor, line->endColor, out);
    }
    // Lines are handled above this test because they need no rectangle; everything below is
    // measured from one.
    if (!rt) return;
    const engine::RectTransform::Rect r = rt->rect();
    const engine::Mat4 world = obj.WorldMatrix();
    const Vec2 half = r.size * 0.5f;
    Vec3 corners[4];
    const auto* image = Live<engine::Image>(obj);
    if (image && image->color.a > 0) {
        const Vec3 o = world.TransformPoint({0, 0, 0}), ux = world.TransformPoint({1, 0, 0});
        // The length on screen of one local unit turns the pixel margin into local units: at a
        // scale of 2 the margin of 1.5 pixels is 0.75 units. The lower bound avoids dividing by
        // zero when an element is scaled down to nothing.
        const float pixelsPerUnit = std::max(std::hypot(ux.x - o.x, ux.y - o.y), 1e-4f);
        const float m = kImageEdgeMarginPx / pixelsPerUnit;
        MapRect(world, r.min.x - m, r.min.y - m, r.min.x + r.size.x + m, r.min.y + r.size.y + m, corners);
        // The corners and the reach grow by the same m while `half` stays the shape's own; if they
        // differed, the shape would be drawn at the wrong size.
        out.AddShape(corners, half, KindOf(image->shape), image->color, half + Vec2{m, m});
    }
    if (const auto* slider = Live<engine::Slider>(obj)) {
        const SpriteKind kind = image ? KindOf(image->shape) : SpriteKind::RoundedRectangle;
        // An image with zero alpha still counts here: it lends its shape to the fill and
        // suppresses this default dark background.
        if (!image) {
            MapRect(world, r.min.x, r.min.y, r.min.x + r.size.x, r.min.y + r.size.y, corners);
            out.AddShape(corners, half, kind, {0.1f, 0.1f, 0.2f, 0.8f});
        }
        // The fill sits inside the background with a small margin, growing from the left.
        const float inset = std::min(r.size.x, r.size.y) * 0.15f;
        // For a slider of 200 × 20 the inset is 3 and the full width 194, so a normalized value of
        // 0.5 gives a fill 97 wide and 14 high.
        const float fullW = r.size.x - 2 * inset;
        const float w = fullW * slider->normalizedValue();
        if (w > 0) {
            const float x0 = r.min.x + inset, y0 = r.min.y + inset, y1 = r.min.y + r.size.y - inset;
            MapRect(world, x0, y0, x0 + w, y1, corners);
            out.AddShape(corners, {w * 0.5f, (y1 - y0) * 0.5f}, kind, slider->fillColor);
        }
    }
    if (const auto* text = Live<engine::Text>(obj); text && !text->text.empty() && text->color.a > 0) {
        // The list is shared by all texts to keep its capacity, so the previous element's glyphs
        // must go first.
        glyphs_.clear();
        // The layout works in the element's local rectangle; MapRect then carries each glyph
        // through the world matrix.
        atlas.Layout(text->text, text->fontSize, text->alignment, r.min.x, r.min.y, r.size.x, r.size.y, glyphs_);
        const bool outlined = WantsOutline(text->color);
        for (const GlyphQuad& g : glyphs_) {
            MapRect(world, g.x0, g.y0, g.x1, g.y1, corners);
            out.AddGlyph(corners, g, text->color, outlined);
        }
    }
}

}  // namespace frontend
