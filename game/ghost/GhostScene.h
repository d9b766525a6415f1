// A level scene with the ghost rival in the AI's place: the AI's lane takes the player's track (its
// walls, diamonds, speed and finish line), the AI's typing and movement are off, and the ghost runner
// plays the recorded race there.
#pragma once

#include "engine/scene/scene.h"
#include "game/ghost/GhostRace.h"
#include "game/level/LevelData.h"
#include "game/level/LevelScene.h"

#include <functional>
#include <memory>

namespace game {

/// The friend's colour: the ghost's figure and boxes, drawn see-through.
inline constexpr engine::Color kGhostColor{0.75f, 0.45f, 1.0f, 0.45f};

/// `level` with the AI's lane made the player's track, on the AI's side of the road.
[[nodiscard]] LevelData GhostLevel(const LevelData& level);

/// Switches the AI's typing and movement off in a level scene: it stays at its start.
void SwitchOffAI(const LevelScene& level);

/// Puts the ghost of `race` on the AI's runner of `level` (assembled from GhostLevel); `onEvent` is
/// told of each recorded happening as it plays back.
void AddGhostRival(engine::Scene& scene, const LevelScene& level, float laneX, std::shared_ptr<const GhostRace> race,
                   std::function<void(const GhostEvent&)> onEvent);

}  // namespace game
