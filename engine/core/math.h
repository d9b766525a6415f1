// Small value types for positions, directions, colours and transforms.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y + z * z); }
    [[nodiscard]] static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    [[nodiscard]] static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    [[nodiscard]] Vec3 Normalized() const {
        float l = Length();
        return l > 1e-5f ? *this * (1.0f / l) : Vec3{};
    }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
};

/// Equal for a cache's check: the same bits (a few integer operations), else equal values (0 and
/// -0). NaNs of the same bits pass too, where == would make the same result again.
[[nodiscard]] inline bool Unchanged(const Vec3& a, const Vec3& b) {
    const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    const uint32_t differ = (bits(a.x) ^ bits(b.x)) | (bits(a.y) ^ bits(b.y)) | (bits(a.z) ^ bits(b.z));
    return differ == 0 || a == b;
}

/// RGBA, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
};

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = static_cast<float>(180 / std::numbers::pi);

/// Column-major 4x4 matrix for affine transforms and projections.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& At(int row, int col) { return m[col * 4 + row]; }
    [[nodiscard]] float At(int row, int col) const { return m[col * 4 + row]; }

    /// Column by column: a column of the product is this matrix's columns weighted by a column of
    /// o, four lanes at once, each entry summed in the order of a row-by-column product.
    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int col = 0; col < 4; ++col) {
            const float* w = &o.m[col * 4];
            for (int row = 0; row < 4; ++row)
                r.m[col * 4 + row] = m[row] * w[0] + m[4 + row] * w[1] + m[8 + row] * w[2] + m[12 + row] * w[3];
        }
        return r;
    }
    /// The product with `o` when both are affine (bottom row 0 0 0 1), as world matrices are: the
    /// same sums as operator*, less the terms that multiply by that row's zeros, which add nothing.
    [[nodiscard]] Mat4 TimesAffine(const Mat4& o) const {
        Mat4 r;
        for (int col = 0; col < 3; ++col) {
            const float* w = &o.m[col * 4];
            for (int row = 0; row < 4; ++row)
                r.m[col * 4 + row] = m[row] * w[0] + m[4 + row] * w[1] + m[8 + row] * w[2];
        }
        const float* t = &o.m[12];
        for (int row = 0; row < 4; ++row)
            r.m[12 + row] = m[row] * t[0] + m[4 + row] * t[1] + m[8 + row] * t[2] + m[12 + row];
        return r;
    }
    [[nodiscard]] Vec3 TransformPoint(Vec3 p) const {
        return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
                At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
                At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
    }
    [[nodiscard]] Vec3 TransformVector(Vec3 v) const {
        return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
                At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
    }
    /// Inverse of an affine matrix (rotation, scale, translation).
    [[nodiscard]] Mat4 InverseAffine() const;

    static Mat4 Translation(Vec3 t);
    static Mat4 Scale(Vec3 s);
    /// Rotation from Euler angles in degrees, applied z, then x, then y.
    static Mat4 RotationEuler(Vec3 degrees);
    /// The rotation with its columns scaled: a turned object's matrix before its translation.
    static Mat4 RotationScale(Vec3 eulerDegrees, Vec3 s);
    /// Translation * rotation * scale written out: the products with the zeros and ones of the
    /// translation and scale matrices are exact, so this is the same matrix, without two products.
    /// Most objects are not turned: their matrix is the scale on the diagonal and the translation.
    static Mat4 TRS(Vec3 t, Vec3 eulerDegrees, Vec3 s) {
        Mat4 r;
        if (eulerDegrees.x == 0 && eulerDegrees.y == 0 && eulerDegrees.z == 0) {
            r.m[0] = s.x;
            r.m[5] = s.y;
            r.m[10] = s.z;
        } else {
            r = RotationScale(eulerDegrees, s);
        }
        r.m[12] = t.x;
        r.m[13] = t.y;
        r.m[14] = t.z;
        return r;
    }
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
    static Mat4 Orthographic(float left, float right, float bottom, float top, float nearZ, float farZ);
};

[[nodiscard]] inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
[[nodiscard]] inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
[[nodiscard]] inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

}  // namespace engine
