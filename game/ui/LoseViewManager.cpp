// A loss leaves the stored level number as it was, so the restart replays the same level.
#include "game/ui/LoseViewManager.h"

#include "game/core/EventManager.h"

namespace game {

void LoseViewManager::RestartGame() { EventManager::OnGameRestart.Raise(); }

}  // namespace game
