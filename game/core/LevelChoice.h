// Which level scene a stored level number opens.
#pragma once

#include <string>

namespace game {

/// Levels 1..12 open their own scene. Above 12 a scene from 2 to 12 is replayed until won: the one in
/// "LAST_RANDOM_LEVEL", or, when that is 1, a new draw that is written there and saved.
[[nodiscard]] int ChooseLevelScene(int storedLevel);
[[nodiscard]] std::string LevelSceneName(int sceneNumber);

}  // namespace game
