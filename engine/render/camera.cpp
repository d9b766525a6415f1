// The view looks along the camera object's +z; the projection maps that to the screen.
#include "engine/render/camera.h"

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/screen.h"

namespace engine {

// A tagged object whose camera is missing or not live does not end the search; null when no object
// qualifies.
Camera* Camera::Main(const Scene& scene) {
    for (const auto& o : scene.objects())
        if (o->CompareTag("MainCamera"))
            if (auto* c = o->GetComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

Mat4 Camera::ViewMatrix() const {
    const GameObject& o = gameObject();
    // Scale is fixed at 1, so scaling the camera's object never stretches the view.
    return Mat4::TRS(o.Position(), o.EulerAngles(), {1, 1, 1}).InverseAffine();
}

Mat4 Camera::ProjectionMatrix(float aspect) const { return Mat4::Perspective(fieldOfView, aspect, nearClip, farClip); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Screen& s = CurrentScreen();
    const Vec3 v = ViewMatrix().TransformPoint(world);
    const Mat4 p = ProjectionMatrix(float(s.width) / float(s.height));
    const float w = v.z;
    // A point level with the camera would divide by almost zero, so it gets the screen centre at
    // depth 0.
    if (std::fabs(w) < 1e-6f) return {s.width * 0.5f, s.height * 0.5f, 0};
    const float cx = p.At(0, 0) * v.x / w, cy = p.At(1, 1) * v.y / w;
    // Maps -1..1 to pixels: cx 0.5 on a 1000-pixel width gives 750. Behind the camera z is
    // negative and x, y come out mirrored.
    return {(cx * 0.5f + 0.5f) * s.width, (cy * 0.5f + 0.5f) * s.height, v.z};
}

}  // namespace engine
