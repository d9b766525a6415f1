// Effects keep no state: every piece's path is a closed-form function of the effect's age and a
// hash of its index, so a burst looks the same whatever the frame rate and costs nothing to keep.
#include "frontend/render/Particles.h"

#include <cmath>

namespace frontend {

using engine::Color;
using engine::kPi;
using engine::Vec3;

namespace {

constexpr float kDrag = 2.2f;  ///< per second: paper slows fast
constexpr float kGravity = 9.81f;

/// A well-mixed 0..1 value for (seed, index, channel).
float Hash01(uint32_t seed, uint32_t index, uint32_t channel) {
    uint32_t h = seed * 0x9E3779B1u ^ (index + 0x7F4A7C15u) * 0x85EBCA77u ^ channel * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return float(h & 0xFFFFFF) / float(0x1000000);
}

constexpr Color kConfettiColors[] = {{1.0f, 0.25f, 0.35f, 1}, {1.0f, 0.8f, 0.1f, 1},   {0.2f, 0.8f, 0.3f, 1},
                                     {0.2f, 0.6f, 1.0f, 1},   {0.85f, 0.35f, 1.0f, 1}, {1.0f, 0.55f, 0.1f, 1}};

}  // namespace

void Confetti(Vec3 origin, Color tint, float age, uint32_t seed, std::vector<Particle>& out) {
    if (age < 0 || age >= kConfettiSeconds) return;
    const float fade = std::fmin(1.0f, (kConfettiSeconds - age) / 0.6f);
    const float decay = (1 - std::exp(-kDrag * age)) / kDrag;
    for (int i = 0; i < kConfettiPieces; ++i) {
        const uint32_t n = uint32_t(i);
        const float heading = 2 * kPi * Hash01(seed, n, 0);
        const float spread = 1.5f + 4.5f * Hash01(seed, n, 1);
        const float rise = 5.0f + 6.0f * Hash01(seed, n, 2);
        const Vec3 v0{std::cos(heading) * spread, rise, std::sin(heading) * spread};
        // Motion with linear drag: v0 fades, gravity pulls toward its terminal speed.
        Vec3 p = origin + v0 * decay;
        p.y -= kGravity / kDrag * (age - decay);
        const float phase = 2 * kPi * Hash01(seed, n, 3);
        p.x += 0.25f * std::sin(age * 3.0f + phase);
        Color c = (i % 7 == 0) ? tint : kConfettiColors[n % std::size(kConfettiColors)];
        c.a *= fade;
        out.push_back({p, 0.1f + 0.06f * Hash01(seed, n, 4), age * (2 + 4 * Hash01(seed, n, 5)) + phase,
                       std::cos(age * (4 + 6 * Hash01(seed, n, 6)) + phase), c, SpriteKind::Rectangle});
    }
}

void Trail(Vec3 origin, Color color, float time, std::vector<Particle>& out) {
    for (int i = 0; i < kTrailSparkles; ++i) {
        const uint32_t n = uint32_t(i);
        // Each sparkle loops from the object backwards; its age 0..1 along the loop.
        const float age = std::fmod(time * 1.6f + Hash01(7, n, 0), 1.0f);
        const float side = (Hash01(7, n, 1) - 0.5f) * 0.7f;
        const Vec3 p = origin + Vec3{side * (0.4f + age), 0.1f + 0.5f * age * Hash01(7, n, 2), -0.3f - 2.6f * age};
        Color c = color;
        c.a *= (1 - age) * (1 - age);
        out.push_back({p, 0.28f * (1 - 0.6f * age), 0, 1, c, SpriteKind::SoftDot});
    }
}

void AddBillboards(const std::vector<Particle>& particles, Vec3 right, Vec3 up, SpriteBatch& out) {
    for (const Particle& p : particles) {
        const float h = p.size * 0.5f;
        const float c = std::cos(p.angle), s = std::sin(p.angle);
        // Spin the quad's axes in the view plane; flip narrows it as the flake turns edge-on.
        const Vec3 ax = (right * c + up * s) * (h * p.flip);
        const Vec3 ay = (up * c - right * s) * h;
        const Vec3 corners[4] = {p.position - ax - ay, p.position - ax + ay, p.position + ax + ay,
                                 p.position + ax - ay};
        out.AddShape(corners, {h, h}, p.kind, p.color);
    }
}

}  // namespace frontend
