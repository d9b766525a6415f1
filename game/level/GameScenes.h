// The game's scenes: the loader and the twelve level scenes, all assembled from content files.
#pragma once

#include "engine/scene/runtime.h"
#include "game/level/LevelData.h"

#include <string>
#include <vector>

namespace game {

inline constexpr const char* kLoaderScene = "Loader";

/// Reads every level file (throws LevelFileError for the first broken one) and registers the loader
/// and the level scenes with the runtime.
std::vector<LevelData> RegisterGameScenes(engine::Runtime& runtime, const std::string& contentDir);

/// Assembles the standard level scene from a level's data.
void BuildLevelScene(engine::Scene& scene, const LevelData& level);
/// Assembles the loader scene: the AutoLoading component with its canvas and progress bar.
void BuildLoaderScene(engine::Scene& scene);

}  // namespace game
