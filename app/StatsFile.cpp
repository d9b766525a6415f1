// The stats are read with the game's own bounds, so a damaged or hostile file never reaches the game.
#include "app/StatsFile.h"

#include "engine/store/progress_store.h"
#include "game/core/PlayerStats.h"

namespace app {

std::string StatsPath(const std::string& storePath) { return engine::FolderOf(storePath) + "/" + game::kStatsFileName; }

std::unique_ptr<engine::JsonStore> OpenStats(const std::string& path, bool saving) {
    return std::make_unique<engine::JsonStore>(path, kStatsLabel, game::kMaxStatsBytes, game::PlayerStatsProblem,
                                               saving);
}

}  // namespace app
