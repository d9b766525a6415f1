// Matrix helpers; rotations follow a left-handed, y-up world whose forward axis is +z.
#include "engine/core/math.h"

namespace engine {

// Undoes x -> A*x + t as x -> inv(A)*x - inv(A)*t, reading only the top three rows. Scale 2 with
// translation 6 gives scale 0.5 with translation -3.
Mat4 Mat4::InverseAffine() const {
    // Invert the 3x3 part by cofactors, then the translation.
    const float a = At(0, 0), b = At(0, 1), c = At(0, 2);
    const float d = At(1, 0), e = At(1, 1), f = At(1, 2);
    const float g = At(2, 0), h = At(2, 1), i = At(2, 2);
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Mat4 r;
    // r is still the identity here, so a matrix flattened to almost no volume yields that instead
    // of a division by zero: uniform scale 0.00001 has determinant about 1e-15.
    if (std::fabs(det) < 1e-12f) return r;
    const float s = 1.0f / det;
    r.At(0, 0) = (e * i - f * h) * s;
    r.At(0, 1) = (c * h - b * i) * s;
    r.At(0, 2) = (b * f - c * e) * s;
    r.At(1, 0) = (f * g - d * i) * s;
    r.At(1, 1) = (a * i - c * g) * s;
    r.At(1, 2) = (c * d - a * f) * s;
    r.At(2, 0) = (d * h - e * g) * s;
    r.At(2, 1) = (b * g - a * h) * s;
    r.At(2, 2) = (a * e - b * d) * s;
    const Vec3 t{At(0, 3), At(1, 3), At(2, 3)};
    // Needs the 3x3 part of r finished, since it turns t by the inverse.
    const Vec3 it = r.TransformVector(t);
    r.At(0, 3) = -it.x;
    r.At(1, 3) = -it.y;
    r.At(2, 3) = -it.z;
    return r;
}

Mat4 Mat4::Translation(Vec3 t) {
    Mat4 r;
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
}

Mat4 Mat4::Scale(Vec3 s) {
    Mat4 r;
    r.At(0, 0) = s.x;
    r.At(1, 1) = s.y;
    r.At(2, 2) = s.z;
    return r;
}

static Mat4 RotX(float rad) {
    Mat4 r;
    const float c = std::cos(rad), s = std::sin(rad);
    r.At(1, 1) = c;
    r.At(1, 2) = -s;
    r.At(2, 1) = s;
    r.At(2, 2) = c;
    return r;
}

// A positive angle turns +z towards +x: at 90 degrees forward becomes (1, 0, 0).
static Mat4 RotY(float rad) {
    Mat4 r;
    const float c = std::cos(rad), s = std::sin(rad);
    r.At(0, 0) = c;
    r.At(0, 2) = s;
    r.At(2, 0) = -s;
    r.At(2, 2) = c;
    return r;
}

static Mat4 RotZ(float rad) {
    Mat4 r;
    const float c = std::cos(rad), s = std::sin(rad);
    r.At(0, 0) = c;
    r.At(0, 1) = -s;
    r.At(1, 0) = s;
    r.At(1, 1) = c;
    return r;
}

Mat4 Mat4::RotationEuler(Vec3 deg) {
    if (deg.x == 0 && deg.y == 0 && deg.z == 0) return Mat4{};
    // The rightmost factor acts first, so yaw comes last and turns about the world's y axis,
    // whatever the pitch.
    return RotY(deg.y * kDegToRad) * RotX(deg.x * kDegToRad) * RotZ(deg.z * kDegToRad);
}

Mat4 Mat4::RotationScale(Vec3 e, Vec3 s) {
    Mat4 r = RotationEuler(e);
    const float scale[3] = {s.x, s.y, s.z};
    // Same as multiplying by Scale(s) on the right: sizes apply along the object's own axes,
    // before the turn. Column 3 stays free for a translation.
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) r.At(row, col) *= scale[col];
    return r;
}

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float n, float f) {
    // Left-handed view space (camera looks along +z) to GL clip space.
    const float t = 1.0f / std::tan(fovYDegrees * kDegToRad * 0.5f);
    Mat4 r;
    r.At(0, 0) = t / aspect;
    r.At(1, 1) = t;
    // Depth runs from -1 at n to 1 at f after the divide by w. With n = 1, f = 3 these entries are
    // 2 and -3: z = 3 gives 3 / 3 = 1.
    r.At(2, 2) = (f + n) / (f - n);
    r.At(2, 3) = -2 * f * n / (f - n);
    // Puts view z into w; the identity's 1 in the corner must go too, or w would be z + 1.
    r.At(3, 2) = 1;
    r.At(3, 3) = 0;
    return r;
}

// Opposite bounds must differ, as each pair's difference is a divisor. With l = 0, r = 800, x = 0
// lands on -1 and 800 on 1.
Mat4 Mat4::Orthographic(float l, float r, float b, float t, float n, float f) {
    Mat4 o;
    o.At(0, 0) = 2 / (r - l);
    o.At(1, 1) = 2 / (t - b);
    o.At(2, 2) = -2 / (f - n);
    o.At(0, 3) = -(r + l) / (r - l);
    o.At(1, 3) = -(t + b) / (t - b);
    o.At(2, 3) = -(f + n) / (f - n);
    return o;
}

}  // namespace engine
