// How the race camera frames the runner: a fixed height and distance behind, chosen per level so that
// the avatar stays in the view above the letter pad on the tallest stack the level's words can build.
#pragma once

#include "game/level/LevelData.h"

namespace game {

/// The race camera's pose relative to the player's runner, and its lens.
struct RaceFraming {
    float x = 0;             ///< world x of the camera
    float height = 9;        ///< world height of the camera
    float behind = -7;       ///< camera z minus the runner's z
    float pitch = 58;        ///< degrees down from the horizon
    float fieldOfView = 40;  ///< vertical, degrees
};

/// Where things must land on a portrait screen, as fractions of its height from the top.
struct RaceFramingTargets {
    float headFromTop = 0.195f;  ///< the avatar's head on the tallest stack: just below the race ribbon
    float feetFromTop = 0.43f;   ///< the avatar's feet on the bare ground: just above the word panel
    float aheadFromTop = 0.27f;  ///< the ground lookAhead units ahead of the runner
    float lookAhead = 10;        ///< units: where the next wall stands when the player decides to spell
};

inline constexpr float kAvatarStandHeight = 0.1f;    ///< the avatar's feet above the top of its stack
inline constexpr float kAvatarFigureHeight = 1.45f;  ///< the avatar's feet to the top of its head

/// The tallest stack a player spells on purpose: enough for the level's highest wall (or diamond)
/// and then one more word of the longest kind. Spelling on past every need is possible but never
/// needed, and framing it would shrink the runner to a speck.
[[nodiscard]] int TallestStack(const LevelData& level);

/// The camera pose that puts the avatar's feet on the bare ground and its head on a stack of
/// `tallestStack` boxes where `targets` say, and the track ahead at aheadFromTop.
[[nodiscard]] RaceFraming FrameRace(const LevelData& level, int tallestStack, const RaceFramingTargets& targets = {});

}  // namespace game
