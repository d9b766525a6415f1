// The view looks along the camera object's +z; the projection maps that to the screen.
#include "engine/render/camera.h"

#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace engine {

Camera* Camera::Main(const Scene& scene) {
    // The scene's list of cameras, not its objects: asked for every frame. An object's camera is
    // its first one, the one the list gives first of it.
    const GameObject* previous = nullptr;
    for (Camera* c : scene.ComponentsOfClass<Camera>()) {
        const GameObject& o = c->gameObject();
        const bool first = &o != previous;
        previous = &o;
        if (first && o.CompareTag("MainCamera") && c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

const Mat4& Camera::ViewMatrix() const {
    const GameObject& o = gameObject();
    const Vec3 position = o.Position(), angles = o.EulerAngles();
    ViewCache& v = view_;
    if (v.made && Unchanged(angles, v.angles)) {
        if (Unchanged(position, v.position)) return v.view;
        // A camera that only moves: the inverse's turn is the one it has (it does not depend on the
        // position; a turn's determinant is one), and its translation is worked out as InverseAffine does.
        const Vec3 it = v.view.TransformVector(position);
        v.view.At(0, 3) = -it.x;
        v.view.At(1, 3) = -it.y;
        v.view.At(2, 3) = -it.z;
        v.position = position;
        return v.view;
    }
    v = {true, position, angles, Mat4::TRS(position, angles, {1, 1, 1}).InverseAffine()};
    return v.view;
}

const Mat4& Camera::ProjectionMatrix(float aspect) const {
    const ProjectionCache& p = projection_;
    if (!p.made || p.fieldOfView != fieldOfView || p.nearClip != nearClip || p.farClip != farClip || p.aspect != aspect)
        projection_ = {true,    fieldOfView, nearClip,
                       farClip, aspect,      Mat4::Perspective(fieldOfView, aspect, nearClip, farClip)};
    return projection_.projection;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    ++projections_;
    const Screen& s = scene().screen();
    const Vec3 v = ViewMatrix().TransformPoint(world);
    const Mat4& p = ProjectionMatrix(float(s.width) / float(s.height));
    const float w = v.z;
    if (std::fabs(w) < 1e-6f) return {s.width * 0.5f, s.height * 0.5f, 0};
    const float cx = p.At(0, 0) * v.x / w, cy = p.At(1, 1) * v.y / w;
    return {(cx * 0.5f + 0.5f) * s.width, (cy * 0.5f + 0.5f) * s.height, v.z};
}

}  // namespace engine
