// A lit mesh drawn at its object's transform: one of the built-in shapes, coloured by its materials.
#pragma once

#include "engine/render/material.h"
#include "engine/scene/component.h"

#include <vector>

namespace engine {

enum class MeshKind { Cube, Sphere, Cylinder, Diamond, Capsule, Plane };

class MeshRenderer : public Component {
public:
    MeshKind mesh = MeshKind::Cube;
    Vec3 size{1, 1, 1};  ///< of the mesh in local units before the object's scale
    std::vector<MaterialRef> materials;
    bool castsShadow = true;

    /// The colour drawn: the first material's, white without one.
    [[nodiscard]] Color DrawColor() const {
        return materials.empty() || !materials[0] ? Color::White() : materials[0]->color;
    }
};

/// Text on a face in the world (the letters on the boxes), facing the object's -z unless rotated.
class TextMesh : public Component {
public:
    std::string text;
    Color color = Color::White();
    float characterSize = 0.6f;  ///< world units per line
};

/// A strip through world points (or local points when useWorldSpace is off).
class LineRenderer : public Component {
public:
    std::vector<Vec3> positions;
    float widthMultiplier = 1;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;
};

}  // namespace engine
