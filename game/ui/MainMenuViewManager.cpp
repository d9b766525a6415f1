// The caption shows the stored level number, which past the last authored level is not the scene's.
#include "game/ui/MainMenuViewManager.h"

#include "engine/scene/runtime.h"
#include "game/core/EventManager.h"
#include "game/core/Progress.h"

#include <string>

namespace game {

void MainMenuViewManager::Start() { currentLevel->text = "LEVEL " + std::to_string(ReadProgress(kCurrentLevelKey, 1)); }

void MainMenuViewManager::Update() {
    if (engine::Runtime::Current()->pointer().PrimaryWentDownThisFrame()) EventManager::OnGameStart.Raise();
}

}  // namespace game
