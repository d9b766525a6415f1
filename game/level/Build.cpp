// Builders describe scenes in code; these helpers keep each piece to one line.
#include "game/level/Build.h"

#include "game/ui/ButtonAction.h"

namespace game::build {

using namespace engine;

GameObject& Rect(Scene& scene, std::string name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size,
                 Vec2 anchored) {
    GameObject& o = scene.CreateObject(std::move(name), parent);
    o.AddComponent<RectTransform>().Place(anchorMin, anchorMax, pivot, size, anchored);
    return o;
}

GameObject& Fill(Scene& scene, std::string name, GameObject* parent) {
    // With the anchors on opposite corners the rectangle spans its parent, and the zero size and
    // offset add nothing to that span, so it follows the parent when that is resized.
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

Text& Button(Scene& scene, std::string name, GameObject* parent, Vec2 anchor, Vec2 size, std::string caption, float fontSize,
             Color color, std::function<void()> action, Vec2 offset) {
    // One point serves as both anchors, so `size` is the button's full size: anchor {0.5, 0} with
    // offset {0, 80} puts its centre 80 above the middle of the parent's bottom edge.
    GameObject& button = Rect(scene, std::move(name), parent, anchor, anchor, {0.5f, 0.5f}, size, offset);
    AddImage(button, color, ImageShape::RoundedRectangle, true);
    button.AddComponent<game::ButtonAction>().onClick = std::move(action);
    return AddText(Fill(scene, "Caption", &button), std::move(caption), fontSize);
}

MaterialRef Material(std::string name, Color color) {
    // The material is const behind the shared pointer, so recolouring a piece means giving its
    // renderer a new material.
    return std::make_shared<const engine::Material>(engine::Material{std::move(name), color});
}

GameObject& Solid(Scene& scene, std::string name, GameObject* parent, Vec3 position, Vec3 size, Color color, MeshKind mesh,
                  bool collider, bool trigger) {
    // The name is copied here, not moved, because the material below takes it too.
    GameObject& o = scene.CreateObject(name, parent);
    o.SetLocalPosition(position);
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    r.mesh = mesh;
    // The size goes into the mesh, not the object's scale, so children are not stretched by it.
    r.size = size;
    r.materials = {Material(name, color)};
    // `trigger` counts only together with `collider`; without a collider it is ignored.
    if (collider) {
        BoxCollider& c = o.AddComponent<BoxCollider>();
        c.SetSize(size);
        c.SetTrigger(trigger);
    }
    return o;
}

}  // namespace game::build
