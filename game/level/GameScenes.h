// The game's scenes: the loader and the twelve level scenes, all assembled from content files.
#pragma once

#include "engine/scene/runtime.h"
#include "game/level/LevelData.h"
#include "game/level/LevelScene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

inline constexpr const char* kLoaderScene = "Loader";

/// Called with each level scene the runtime builds, before its objects start.
using LevelBuilt = std::function<void(const LevelScene&)>;

/// Reads every level file of the content directory, in level order. Throws LevelFileError for the
/// first broken one.
std::vector<LevelData> LoadLevels(const std::string& contentDir);
/// Registers the loader and the scenes of `levels` with the runtime; `onBuilt` (optional) learns each
/// level scene as it is built.
void RegisterGameScenes(engine::Runtime& runtime, std::vector<LevelData> levels, LevelBuilt onBuilt = {});
/// Registers the scene of one level (a generated one made during the run); `authored` as BuildLevelScene takes them.
void RegisterLevelScene(engine::Runtime& runtime, LevelData level,
                        std::shared_ptr<const std::vector<LevelData>> authored, LevelBuilt onBuilt = {});
/// The level `id` among `levels`; none when it is not one of them.
[[nodiscard]] const LevelData* FindLevel(const std::vector<LevelData>& levels, const LevelId& id);
/// LoadLevels, then RegisterGameScenes; returns the levels.
std::vector<LevelData> RegisterGameScenes(engine::Runtime& runtime, const std::string& contentDir,
                                          LevelBuilt onBuilt = {});

/// Assembles the standard level scene from a level's data; returns what its drivers use of it.
/// `authored` (optional) are the levels the map shows, for their bonus words' stars.
LevelScene BuildLevelScene(engine::Scene& scene, const LevelData& level,
                           std::shared_ptr<const std::vector<LevelData>> authored = {});
/// Assembles the loader scene: the AutoLoading component with its canvas and progress bar.
void BuildLoaderScene(engine::Scene& scene);

}  // namespace game
