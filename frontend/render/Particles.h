// The particle effects as billboards worked out from their age: confetti bursts and sparkle trails.
#pragma once

#include "engine/core/math.h"
#include "frontend/render/SpriteBatch.h"

#include <cstdint>
#include <vector>

namespace frontend {

inline constexpr float kConfettiSeconds = 3;  ///< a burst is gone after this
inline constexpr int kConfettiPieces = 90;
inline constexpr int kTrailSparkles = 28;

struct Particle {
    engine::Vec3 position;
    float size = 0.1f;
    float angle = 0;  ///< spin in the view plane, radians
    float flip = 1;   ///< width factor, -1..1: a paper flake turning over
    engine::Color color;
    SpriteKind kind = SpriteKind::Rectangle;
};

/// The pieces of a confetti burst fired from `origin` `age` seconds ago: thrown up and out, then
/// fluttering down, fading at the end. None before it starts or once it is over. `seed` makes
/// each burst its own.
void Confetti(engine::Vec3 origin, engine::Color tint, float age, uint32_t seed, std::vector<Particle>& out);

/// Sparkles streaming behind an object moving along +z, at scene time `time`.
void Trail(engine::Vec3 origin, engine::Color color, float time, std::vector<Particle>& out);

/// Camera-facing quads for the particles; `right` and `up` are the camera's axes in the world.
void AddBillboards(const std::vector<Particle>& particles, engine::Vec3 right, engine::Vec3 up, SpriteBatch& out);

}  // namespace frontend
