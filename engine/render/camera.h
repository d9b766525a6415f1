// The camera: a perspective view from its object's transform, and the projection the UI uses.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

enum class DepthTextureMode { None, Depth };

class Camera : public Component {
public:
    float fieldOfView = 60;  ///< vertical, degrees
    float nearClip = 0.3f;
    float farClip = 500;
    Color skyTop{0.35f, 0.65f, 1.0f, 1};
    Color skyBottom{0.85f, 0.93f, 1.0f, 1};
    DepthTextureMode depthTextureMode = DepthTextureMode::None;

    /// The first enabled camera of the scene tagged "MainCamera".
    [[nodiscard]] static Camera* Main(const class Scene& scene);

    [[nodiscard]] Mat4 ViewMatrix() const;
    [[nodiscard]] Mat4 ProjectionMatrix(float aspect) const;
    /// x, y in pixels from the bottom left of the screen; z the depth in world units along the view.
    [[nodiscard]] Vec3 WorldToScreenPoint(Vec3 world) const;
};

}  // namespace engine
