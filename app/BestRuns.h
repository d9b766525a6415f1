// The player's best run of each level, kept as a record in a "records" folder beside the progress
// file (records/LevelN.script, a daily race's by its date), so it can be raced again as a ghost.
#pragma once

#include "app/Result.h"
#include "app/Script.h"
#include "game/core/LevelId.h"

#include <optional>
#include <string>

namespace app {

/// The kept run of `level` for the progress file at `storePath`: records/Level7.script,
/// records/Daily-2027-01-05.script.
[[nodiscard]] std::string BestRunPath(const std::string& storePath, const game::LevelId& level);

/// Keeps `run` (a record whose header has its finish time) at `path` unless the run kept there
/// finished as fast or faster. The file is replaced whole (a temporary file renamed over it); a
/// kept file that `run`'s game cannot race (not a record, one of another level or of a later version)
/// is replaced. Whether `run` was kept; fails with the reason when it could not be written.
Result<bool> KeepIfFaster(const std::string& path, const Script& run);

/// Removes the kept runs of daily races in `folder` but the `days` latest (by their date), so that
/// the folder keeps the days the stats file keeps; other files are left as they are.
void KeepLatestDailyRuns(const std::string& folder, size_t days);

}  // namespace app
