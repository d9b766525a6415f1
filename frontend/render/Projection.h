// The matrices the renderer draws with: the main camera's, the sun's for shadows and the screen's.
#pragma once

#include "engine/core/math.h"

namespace engine {
class Camera;
}

namespace frontend {

/// The camera's projection times its view for a drawable of width × height pixels.
[[nodiscard]] engine::Mat4 ViewProjection(const engine::Camera& camera, int width, int height);

/// Where a world point lands under a view-projection on a width × height screen: pixels from the
/// bottom left, z the clip w (depth along the view). The same mapping the GL pipeline applies.
[[nodiscard]] engine::Vec3 ClipToScreen(const engine::Mat4& viewProjection, engine::Vec3 world, int width, int height);

/// A view from `eye` looking at `target`, +z forward and y up like the cameras (left-handed).
[[nodiscard]] engine::Mat4 LookAt(engine::Vec3 eye, engine::Vec3 target, engine::Vec3 up);

/// An orthographic projection of the view box |x| ≤ halfWidth, |y| ≤ halfHeight, nearZ ≤ z ≤ farZ
/// (+z forward) onto GL clip space.
[[nodiscard]] engine::Mat4 OrthoForward(float halfWidth, float halfHeight, float nearZ, float farZ);

/// Screen pixels (origin bottom left) onto GL clip space.
[[nodiscard]] engine::Mat4 ScreenOrtho(int width, int height);

}  // namespace frontend
