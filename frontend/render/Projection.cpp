// Every matrix here follows the engine's convention: column-major, left-handed, +z into the screen.
#include "frontend/render/Projection.h"

#include "engine/render/camera.h"

namespace frontend {

using engine::Mat4;
using engine::Vec3;

Mat4 ViewProjection(const engine::Camera& camera, int width, int height) {
    // A drawable of zero height gets aspect 1 instead of a division by zero.
    const float aspect = height > 0 ? float(width) / float(height) : 1.0f;
    return camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
}

Vec3 ClipToScreen(const Mat4& vp, Vec3 p, int width, int height) {
    float clip[4];
    for (int row = 0; row < 4; ++row)
        clip[row] = vp.At(row, 0) * p.x + vp.At(row, 1) * p.y + vp.At(row, 2) * p.z + vp.At(row, 3);
    const float w = clip[3];
    // A point level with the eye has no finite projection, so it reports the screen's centre with
    // depth 0. Points behind a perspective camera have negative w and land mirrored, so callers
    // need to check z.
    if (std::fabs(w) < 1e-6f) return {width * 0.5f, height * 0.5f, 0};
    return {(clip[0] / w * 0.5f + 0.5f) * float(width), (clip[1] / w * 0.5f + 0.5f) * float(height), w};
}

Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up) {
    const Vec3 z = (target - eye).Normalized();
    Vec3 x = Vec3::Cross(up, z).Normalized();
    // With up parallel to z the cross product vanishes, so x has no usable length and world +z
    // stands in as up.
    if (x.Length() < 0.5f) x = Vec3::Cross(Vec3{0, 0, 1}, z).Normalized();  // looking straight along up
    const Vec3 y = Vec3::Cross(z, x);
    Mat4 v;
    const Vec3 axes[3] = {x, y, z};
    for (int row = 0; row < 3; ++row) {
        v.At(row, 0) = axes[row].x;
        v.At(row, 1) = axes[row].y;
        v.At(row, 2) = axes[row].z;
        // Moves the eye to the origin: each row yields axis · (p − eye).
        v.At(row, 3) = -Vec3::Dot(axes[row], eye);
    }
    return v;
}

Mat4 OrthoForward(float halfWidth, float halfHeight, float nearZ, float farZ) {
    Mat4 o;
    o.At(0, 0) = 1 / halfWidth;
    o.At(1, 1) = 1 / halfHeight;
    // For near 1 and far 160, z = 1 gives (2 − 161) / 159 = −1 and z = 160 gives (320 − 161) / 159
    // = 1.
    o.At(2, 2) = 2 / (farZ - nearZ);
    o.At(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
    return o;
}

Mat4 ScreenOrtho(int width, int height) {
    return Mat4::Orthographic(0, float(width > 0 ? width : 1), 0, float(height > 0 ? height : 1), -1, 1);
}

}  // namespace frontend
