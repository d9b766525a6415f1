// What a level must hold to be played and won, beyond the form of its file: the game refuses a level
// that breaks one of these rules, and the level linter reports every rule it breaks.
#pragma once

#include "game/level/LevelData.h"
#include "game/runner/RunnerMotion.h"

#include <string>
#include <vector>

namespace game {

/// Where a runner that reaches the obstacle or end object at `frontZ` comes to rest: its forward ray
/// sees the face from there.
inline float RestingZ(float frontZ) { return frontZ - runner::kRayDistance; }

/// Whether the pad's letters spell `word` with each dot used once.
[[nodiscard]] bool Spellable(const std::vector<std::string>& pad, const std::string& word);

/// Every problem of `level`, each "file: field: problem", words and pad first, then the tracks; empty
/// when the level can be played and won.
std::vector<std::string> CheckLevel(const LevelData& level);

}  // namespace game
