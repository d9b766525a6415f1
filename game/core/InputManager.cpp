// Listeners read the key back from the relay while they handle its event.
#include "game/core/InputManager.h"

#include "engine/ui/keys.h"
#include "game/core/EventManager.h"

namespace game {

void InputManager::SetCurrentKey(const std::string& key) {
    currentInputKey = key;
    if (key == engine::kBackKey)
        EventManager::OnDeleteKey.Raise();
    else
        EventManager::OnNewInputKey.Raise();
}

}  // namespace game
