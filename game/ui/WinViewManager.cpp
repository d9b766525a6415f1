// Every showing of the win view reports the level as completed with its diamonds as the score.
#include "game/ui/WinViewManager.h"

#include "engine/scene/runtime.h"
#include "engine/services/analytics.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"

#include <string>

namespace game {

void WinViewManager::OnEnable() {
    const GameManager* game = GameManager::Instance();
    const int32_t coins = game ? game->bonuscoins : 0;
    bonusText->text = "+" + std::to_string(coins);
    engine::Runtime::Current()->analytics().LevelFinished(true, static_cast<float>(coins), {});
}

void WinViewManager::RestartGame() { EventManager::OnGameRestart.Raise(); }

}  // namespace game
