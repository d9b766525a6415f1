// Objects are visited in scene order; anything under a canvas belongs to the screen UI instead.
#include "frontend/render/WorldBatch.h"

#include "engine/render/animator.h"
#include "engine/render/effect.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "frontend/render/UiBatch.h"

#include <bit>

namespace frontend {

using engine::Color;
using engine::Mat4;
using engine::Vec3;

namespace {

template <class T>
const T* Live(const engine::GameObject& obj) {
    const T* c = obj.GetComponent<T>();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

Color Lerp(Color a, Color b, float t) {
    return {engine::Lerp(a.r, b.r, t), engine::Lerp(a.g, b.g, t), engine::Lerp(a.b, b.b, t), engine::Lerp(a.a, b.a, t)};
}

/// Whether the object is part of an animated figure (the rig draws those).
bool InsideFigure(const engine::GameObject& obj) {
    // The search starts at the parent, so an object with its own animator is not inside its own
    // figure. Only live animators count: with the animator disabled, the meshes below it are drawn
    // as themselves again.
    for (const engine::GameObject* o = obj.parent(); o; o = o->parent())
        if (Live<engine::Animator>(*o)) return true;
    return false;
}

}  // namespace

void AddRibbon(const std::vector<Vec3>& points, float width, Color start, Color end, Vec3 viewForward,
               SpriteBatch& out) {
    if (points.size() < 2 || width <= 0) return;
    const float h = width * 0.5f;
    const size_t segments = points.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
        const Vec3 a = points[i], b = points[i + 1];
        // The cross product is at right angles to both the segment and the view, which turns the
        // ribbon's flat side to the camera. It vanishes when two points coincide or the segment
        // runs along the view direction, leaving no side to widen towards.
        const Vec3 side = Vec3::Cross(b - a, viewForward).Normalized() * h;
        if (side.Length() == 0) continue;
        const Vec3 corners[4] = {a - side, b - side, b + side, a + side};
        // The colour is taken at the segment's middle, by index: two segments get 0.25 and 0.75 of
        // the blend.
        out.AddShape(corners, {(b - a).Length() * 0.5f, h}, SpriteKind::Rectangle,
                     Lerp(start, end, (float(i) + 0.5f) / float(segments)));
    }
}

void WorldBatch::Add(const MeshInstance& instance) {
    // Translucent instances share one list in the order they were added, whereas opaque ones are
    // grouped by mesh. The kind is used directly as an index, so kMeshKindCount must cover every
    // MeshKind.
    if (instance.color.a < 1)
        translucent_.push_back(instance);
    else
        opaque_[size_t(instance.kind)].push_back(instance);
}

void WorldBatch::Build(engine::Scene& scene, const TextAtlas& atlas, const ViewAxes& view) {
    for (auto& list : opaque_) list.clear();
    translucent_.clear();
    sprites_.Clear();
    particles_.clear();
    const double time = scene.time();
    const uint64_t frame = uint64_t(scene.frame()) + 1;  // frame 0 exists; 0 means never in the rig
    for (const auto& o : scene.objects())
        if (o->activeInHierarchy() && !o->IsDestroyPending()) Object(*o, atlas, view, time, frame);
    // This must follow the loop, once each live figure has been passed to Append with the same
    // frame number.
    rig_.Forget(frame);
    // Particles of all effects are gathered during the loop and turned into quads here, after the
    // world texts and lines.
    AddBillboards(particles_, view.right, view.up, sprites_);
}

void WorldBatch::Object(const engine::GameObject& obj, const TextAtlas& atlas, const ViewAxes& view, double time,
                        uint64_t frame) {
    const auto* mesh = Live<engine::MeshRenderer>(obj);
    // An animated object is drawn through the rig only. Its own mesh is never added; it can merely
    // supply the shirt colour and the shadow setting.
    if (const auto* animator = Live<engine::Animator>(obj)) {
        figure_.clear();
        // The figure's stand-in mesh (on it or below it) lends its colour to the shirt.
        const auto* standIn = obj.GetComponentInChildren<engine::MeshRenderer>();
        // If the mesh found is disabled, the figure falls back to the orange shirt and casts a
        // shadow.
        mesh = standIn && standIn->isActiveAndEnabled() ? standIn : nullptr;
        const Color shirt = mesh ? mesh->DrawColor() : Color{1.0f, 0.45f, 0.1f, 1};
        rig_.Append(*animator, shirt, time, frame, figure_);
        const bool shadow = !mesh || mesh->castsShadow;
        for (MeshInstance& part : figure_) {
            part.castsShadow = shadow;
            // Add sorts every part by its own alpha, so one figure may be split between the opaque
            // and translucent lists.
            Add(part);
        }
    } else if (mesh && !InsideFigure(obj)) {
        Mat4 model = obj.WorldMatrix();
        // The turn is multiplied on the right, so it is about the diamond's own axis, and the size
        // is applied before it. Wrapping in double keeps the angle precise late in a long scene:
        // after 2 seconds, 420 degrees becomes 60.
        if (mesh->mesh == engine::MeshKind::Diamond)
            model = model * Mat4::RotationEuler({0, float(std::fmod(time * kDiamondTurnDegreesPerSecond, 360.0)), 0});
        Add({mesh->mesh, model * Mat4::Scale(mesh->size), mesh->DrawColor(), mesh->castsShadow});
    }
    if (const auto* text = Live<engine::TextMesh>(obj); text && !text->text.empty()) {
        glyphs_.clear();
        // The layout box is a point at the local origin, so the text's place, turn and scale come
        // from the world matrix alone.
        atlas.Layout(text->text, text->characterSize, engine::TextAlign::Center, 0, 0, 0, 0, glyphs_);
        const Mat4 world = obj.WorldMatrix();
        Vec3 corners[4];
        for (const GlyphQuad& g : glyphs_) {
            MapRect(world, g.x0, g.y0, g.x1, g.y1, corners);
            sprites_.AddGlyph(corners, g, text->color, WantsOutline(text->color));
        }
    }
    // Lines below a canvas are left to UiBatch, which draws them in screen pixels.
    if (const auto* line = Live<engine::LineRenderer>(obj); line && !obj.GetComponentInParent<engine::Canvas>())
        AddRibbon(LinePoints(*line, points_), line->widthMultiplier, line->startColor, line->endColor, view.forward,
                  sprites_);
    if (const auto* fx = Live<engine::ParticleEffect>(obj)) {
        const Vec3 at = obj.Position();
        if (fx->kind == engine::EffectKind::Confetti) {
            // The start time tells bursts apart and stays fixed for the burst's life.
            const uint64_t bits = std::bit_cast<uint64_t>(fx->startTime);
            // Both halves of the time's bits are folded together because simple values such as 1.5
            // and 2.5 differ only in the upper half; the lower 32 bits alone would be zero for
            // both. Confetti receives the burst's age, Trail the scene time.
            Confetti(at, fx->color, float(time - fx->startTime), uint32_t(bits ^ (bits >> 32)), particles_);
        } else
            Trail(at, fx->color, float(time), particles_);
    }
}

}  // namespace frontend
