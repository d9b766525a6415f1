// Listeners read the key back from the relay while they handle its event.
#include "game/input/InputManager.h"

#include "game/core/EventManager.h"

namespace game {

void InputManager::SetCurrentKey(const std::string& key) {
    currentInputKey = key;
    if (key == kDeleteKey)
        EventManager::OnDeleteKey.Raise();
    else
        EventManager::OnNewInputKey.Raise();
}

}  // namespace game
