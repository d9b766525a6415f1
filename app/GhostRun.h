// The ghost's race, made before the real one: the record is played to its end without a window, on a
// runtime of its own (the bus is the whole process's, so this runs while no other scene is live),
// with the AI's typing off, and where the player's runner and stack stood is taken frame by frame.
#pragma once

#include "app/Result.h"
#include "app/Script.h"
#include "game/ghost/GhostRace.h"
#include "game/level/LevelData.h"

#include <vector>

namespace app {

/// Plays `record` (a record of one of `levels`) on the screen it names and returns its race from the
/// first tap; fails for a record that does not play (a word its level's pad cannot spell).
Result<game::GhostRace> RunGhostRace(const Script& record, const std::vector<game::LevelData>& levels);

}  // namespace app
