// What a level must hold to be played and won, beyond the form of its file: the game refuses a level
// on which a race could not end, plays one whose words or letters are only unusual, and the level
// linter reports every rule either kind breaks.
#pragma once

#include "game/core/RunnerReach.h"
#include "game/level/LevelData.h"

#include <string>
#include <vector>

namespace game {

/// Where a runner that reaches the obstacle or end object at `frontZ` comes to rest: its forward ray
/// sees the face from there.
inline float RestingZ(float frontZ) { return frontZ - runner::kRayDistance; }
/// The farthest a runner comes to rest before the face at `frontZ`: its last step may carry it past
/// RestingZ, but never nearer the face than HoldBeforeWall allows.
inline float FarthestRestZ(float frontZ) { return frontZ - (runner::kBoxHalfDepth + runner::kWallGap); }

/// One problem of a level, "file: field: problem".
struct LevelProblem {
    std::string text;
    /// The game refuses the level: a race on it could not end (a runner that never sets off, a wall it
    /// can never pass, a rest off every bonus tile) or its pad or ramp cannot be played. The others (an
    /// empty, one-letter or repeated word, a word the pad cannot spell, a small letter on the pad) the
    /// game plays as written, as it does a star no race can earn; the linter names them for the author.
    bool refused = false;
};

/// Whether the pad's letters spell `word` with each dot used once.
[[nodiscard]] bool Spellable(const std::vector<std::string>& pad, const std::string& word);

/// Every problem of `level`, words and pad first, then the tracks; empty when the level can be played
/// and won as its author meant.
std::vector<LevelProblem> CheckLevel(const LevelData& level);

/// Logs one warning for each level that holds problems the game plays through (see LevelProblem),
/// naming its file and the first of them.
void WarnOfPlayedProblems(const std::vector<LevelData>& levels);

}  // namespace game
