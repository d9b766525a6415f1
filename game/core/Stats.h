// The running game's stats file: what the game's features record in it and read back. Without one
// (tools, tests, the ghost's race played ahead) reads are empty and records are dropped.
//
// Every record is a change of the stats, saved at the end of its frame with the progress written in
// it. Games whose stores share a folder share its stats: a save makes the game's changes again on the
// file as it is then, so a change must be worked out from the stats it is given (keep the better of
// two times, add a word that is not there, count one more), never set from what was read before.
#pragma once

#include "game/core/Days.h"
#include "game/core/PlayerStats.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// The player's stats as the running game's stats file holds them.
[[nodiscard]] PlayerStats ReadStats();
/// Makes `change` on the stats (keeping them within PlayerStats' bounds), now and again on the file
/// at the save; the way for a feature to record something of its own.
void ChangeStats(std::function<void(PlayerStats&)> change);

/// A won race of `level`: its stars and its time (seconds from the first tap to the finish line)
/// are kept where they beat the level's best, so neither ever gets worse. `afterLastLevel`: won while
/// the stored level was past the last authored one, which counts a replay won. A day's race won on
/// `today` (its own day) adds to the streak; an endless level won is the highest won if it is higher.
void RecordWin(const LevelId& level, int stars, std::optional<double> seconds, bool afterLastLevel,
               int64_t today = TodayUtc());

/// Adds `word` to the bonus words found on `level`. False, and nothing kept, when it was found
/// before, is not a word the file can hold (IsStatsWord), or the level or the file is full.
bool RecordBonusWord(const LevelId& level, const std::string& word);
/// The bonus words found on `level`, in the order they were found.
[[nodiscard]] std::vector<std::string> BonusWordsFound(const LevelId& level);

}  // namespace game
