// Builders describe scenes in code; these helpers keep each piece to one line.
#include "game/level/Build.h"

#include "game/core/ButtonAction.h"

namespace game::build {

using namespace engine;

// Equal anchors pin the rectangle to one point of the parent, and `size` is then its whole size;
// anchors set apart stretch it with the parent.
GameObject& Rect(Scene& scene, std::string name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                 Vec2 size, Vec2 anchored) {
    GameObject& o = scene.CreateObject(std::move(name), parent);
    o.AddComponent<RectTransform>().Place(anchorMin, anchorMax, pivot, size, anchored);
    return o;
}

GameObject& Fill(Scene& scene, std::string name, GameObject* parent) {
    // `size` is added to the span between the anchors, so zero leaves the rectangle exactly as
    // large as its parent.
    return Rect(scene, std::move(name), parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

Image& AddImage(GameObject& obj, Color color, ImageShape shape, bool takesHits) {
    Image& img = obj.AddComponent<Image>();
    img.color = color;
    img.shape = shape;
    img.raycastTarget = takesHits;
    return img;
}

Text& AddText(GameObject& obj, std::string text, float fontSize, Color color) {
    Text& t = obj.AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.color = color;
    return t;
}

Text& Button(Scene& scene, std::string name, GameObject* parent, Vec2 anchor, Vec2 size, std::string caption,
             float fontSize, Color color, std::function<void()> action, Vec2 offset) {
    // One point serves as both anchors, so `size` is the control's full size, and the centre pivot
    // makes `offset` move its centre.
    GameObject& button = Rect(scene, std::move(name), parent, anchor, anchor, {0.5f, 0.5f}, size, offset);
    AddImage(button, color, ImageShape::RoundedRectangle, true);
    button.AddComponent<game::ButtonAction>().onClick = std::move(action);
    return AddText(Fill(scene, "Caption", &button), std::move(caption), fontSize);
}

void Face(Scene& scene, GameObject& parent, float size, bool smiling) {
    constexpr Color kInk{0.12f, 0.1f, 0.2f, 1};
    // Sizes and places are fractions of `size`: at 200 an eye is 30 across and sits 36 to the side
    // of the centre and 26 above it.
    const auto part = [&](const char* name, ImageShape shape, Vec2 partSize, Vec2 at, float turn) {
        GameObject& o =
            Rect(scene, name, &parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, partSize * size, at * size);
        o.SetLocalEulerAngles({0, 0, turn});
        // The parts take no hits, so a press on the face is left to the parent's image.
        AddImage(o, kInk, shape, false);
    };
    for (const float side : {-1.0f, 1.0f}) part("Eye", ImageShape::Circle, {0.15f, 0.15f}, {0.18f * side, 0.13f}, 0);
    // The mouth: a flat middle and two ends turned up for a smile, down for a frown.
    const float bend = smiling ? 1.0f : -1.0f, lip = smiling ? -0.24f : -0.3f;
    part("Mouth", ImageShape::RoundedRectangle, {0.2f, 0.08f}, {0, lip}, 0);
    // For a smile the ends sit at -0.24 + 0.045 = -0.195, above the middle, the right one turned
    // 35 degrees and the left one -35. For a frown they sit at -0.3 - 0.045 = -0.345 and the turns
    // swap signs.
    for (const float side : {-1.0f, 1.0f})
        part("Mouth", ImageShape::RoundedRectangle, {0.17f, 0.08f}, {0.15f * side, lip + 0.045f * bend},
             35 * side * bend);
}

MaterialRef Material(std::string name, Color color) {
    // Each call makes a new material, even for a name and colour used before. The type needs its
    // `engine::` because this function's name hides it here.
    return std::make_shared<const engine::Material>(engine::Material{std::move(name), color});
}

GameObject& Solid(Scene& scene, std::string name, GameObject* parent, Vec3 position, Vec3 size, Color color,
                  MeshKind mesh, bool collider, bool trigger) {
    // `name` is copied, not moved, because the material below takes it as well.
    GameObject& o = scene.CreateObject(name, parent);
    o.SetLocalPosition(position);
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    r.mesh = mesh;
    // The size goes to the mesh and the collider while the object's scale is left alone, so
    // children placed under it are not stretched.
    r.size = size;
    r.materials = {Material(name, color)};
    // `trigger` counts only together with `collider`; without one it is ignored.
    if (collider) {
        BoxCollider& c = o.AddComponent<BoxCollider>();
        c.SetSize(size);
        c.SetTrigger(trigger);
    }
    return o;
}

}  // namespace game::build
