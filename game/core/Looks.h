// The looks a player unlocks with stars and chooses on the level map: the runner's colour and the
// style of its letter boxes. The diamonds buy nothing: their count only ever grows.
#pragma once

#include "engine/core/math.h"
#include "game/core/PlayerStats.h"

#include <array>
#include <string>

namespace game {

struct RunnerLook {
    const char* name;     ///< kept in the stats file
    const char* caption;  ///< what the looks panel calls it
    int stars;            ///< the stars of Levels 1 to 12 that unlock it
    engine::Color body;
};

struct BoxLook {
    const char* name;
    const char* caption;
    int stars;
    engine::Color face;   ///< a box on the stack
    engine::Color fresh;  ///< a box as it comes in, before it settles
    engine::Color ink;    ///< its letters
};

/// The runner's colours, the game's own first; none is the AI's red or the ghost's violet.
inline constexpr std::array<RunnerLook, 5> kRunnerLooks{{
    {"blue", "BLUE", 0, {0.25f, 0.45f, 0.95f, 1}},
    {"green", "GREEN", 4, {0.2f, 0.72f, 0.35f, 1}},
    {"orange", "ORANGE", 9, {1.0f, 0.55f, 0.15f, 1}},
    {"pink", "PINK", 15, {0.95f, 0.42f, 0.72f, 1}},
    {"gold", "GOLD", 24, {0.95f, 0.78f, 0.2f, 1}},
}};

/// The boxes' styles, the game's own first; none is the AI's pale blue.
inline constexpr std::array<BoxLook, 5> kBoxLooks{{
    {"classic", "CLASSIC", 0, {0.95f, 0.93f, 0.88f, 1}, {1.0f, 0.72f, 0.25f, 1}, {0.2f, 0.12f, 0.05f, 1}},
    {"mint", "MINT", 6, {0.7f, 0.95f, 0.8f, 1}, {0.3f, 0.85f, 0.55f, 1}, {0.05f, 0.3f, 0.18f, 1}},
    {"candy", "CANDY", 12, {1.0f, 0.8f, 0.88f, 1}, {0.95f, 0.45f, 0.65f, 1}, {0.4f, 0.05f, 0.2f, 1}},
    {"night", "NIGHT", 18, {0.16f, 0.18f, 0.34f, 1}, {0.42f, 0.32f, 0.8f, 1}, {0.95f, 0.95f, 1.0f, 1}},
    {"gold", "GOLD", 30, {1.0f, 0.84f, 0.35f, 1}, {1.0f, 0.6f, 0.1f, 1}, {0.35f, 0.2f, 0.0f, 1}},
}};

/// The stars that count to unlock looks: those of Levels 1 to 12.
[[nodiscard]] int LookStars(const PlayerStats& stats);
/// The chosen looks of `stats`, each the game's own when the choice names none this game has or one
/// the stars no longer unlock (a file edited by hand, or one a newer game wrote).
[[nodiscard]] const RunnerLook& ChosenRunnerLook(const PlayerStats& stats);
[[nodiscard]] const BoxLook& ChosenBoxLook(const PlayerStats& stats);

}  // namespace game
