// Small helpers the scene builders share to make UI elements and solid track pieces.
#pragma once

#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"

#include <functional>
#include <string>

namespace game::build {

/// A rectangle under `parent` placed by anchors, pivot, size and anchored position.
engine::GameObject& Rect(engine::Scene& scene, std::string name, engine::GameObject* parent, engine::Vec2 anchorMin,
                         engine::Vec2 anchorMax, engine::Vec2 pivot, engine::Vec2 size, engine::Vec2 anchored);
/// A rectangle that fills its parent.
engine::GameObject& Fill(engine::Scene& scene, std::string name, engine::GameObject* parent);
engine::Image& AddImage(engine::GameObject& obj, engine::Color color,
                        engine::ImageShape shape = engine::ImageShape::Rectangle, bool takesHits = true);
engine::Text& AddText(engine::GameObject& obj, std::string text, float fontSize,
                      engine::Color color = engine::Color::White());

/// A pressable control under `parent`: a rounded rectangle of `color` centred on `anchor` (a fraction of
/// the parent) and moved by `offset`, with a caption; a click runs `action`. Returns the caption.
engine::Text& Button(engine::Scene& scene, std::string name, engine::GameObject* parent, engine::Vec2 anchor,
                     engine::Vec2 size, std::string caption, float fontSize, engine::Color color,
                     std::function<void()> action, engine::Vec2 offset = {0, 0});

/// A round face drawn in shapes over the image of `parent` (the disc, whose colour stays its own): two
/// eyes and a mouth that curves up (`smiling`) or down, in a dark ink, scaled to the parent's `size`.
void Face(engine::Scene& scene, engine::GameObject& parent, float size, bool smiling);

/// A shared material of one colour.
engine::MaterialRef Material(std::string name, engine::Color color);

/// A lit mesh whose box collider matches its size; `size` is in world units at scale 1.
engine::GameObject& Solid(engine::Scene& scene, std::string name, engine::GameObject* parent, engine::Vec3 position,
                          engine::Vec3 size, engine::Color color, engine::MeshKind mesh = engine::MeshKind::Cube,
                          bool collider = true, bool trigger = false);

}  // namespace game::build
