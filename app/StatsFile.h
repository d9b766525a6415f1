// The player's stats file of a run: beside the progress file, shared by the games whose progress
// files are in that folder.
#pragma once

#include "engine/store/json_store.h"

#include <memory>
#include <string>

namespace app {

/// How the run's messages name the stats file.
inline constexpr const char* kStatsLabel = "stats file";

/// The stats file for the progress file at `storePath`: stats.json in the same folder.
[[nodiscard]] std::string StatsPath(const std::string& storePath);

/// Opens the stats at `path` with the game's bounds (a damaged file is set aside; see JsonStore);
/// without `saving` (a progress store that cannot be saved) it is only read. Throws engine::StoreError.
[[nodiscard]] std::unique_ptr<engine::JsonStore> OpenStats(const std::string& path, bool saving);

}  // namespace app
