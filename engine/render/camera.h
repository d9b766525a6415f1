// The camera: a perspective view from its object's transform, and the projection the UI uses.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <cstdint>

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

    /// World to view space; made again only once the camera's world position or angles changed.
    [[nodiscard]] const Mat4& ViewMatrix() const;
    /// The perspective for a screen of that aspect; made again only when it or the fields change.
    [[nodiscard]] const Mat4& ProjectionMatrix(float aspect) const;
    /// x, y in pixels from the bottom left of the screen; z the depth in world units along the view.
    [[nodiscard]] Vec3 WorldToScreenPoint(Vec3 world) const;
    /// The points WorldToScreenPoint has projected so far, for tests of what a frame needs.
    [[nodiscard]] uint64_t projectionCount() const { return projections_; }

private:
    struct ViewCache {
        bool made = false;
        Vec3 position, angles;  ///< what it was made from
        Mat4 view;
    };
    struct ProjectionCache {
        bool made = false;
        float fieldOfView = 0, nearClip = 0, farClip = 0, aspect = 0;  ///< what it was made from
        Mat4 projection;
    };
    mutable ViewCache view_;
    mutable ProjectionCache projection_;
    mutable uint64_t projections_ = 0;
};

}  // namespace engine
