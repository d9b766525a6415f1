// Relays the keys of a keyboard-like control to the typed-key relay, as the word commit does.
#pragma once

#include "engine/scene/component.h"

namespace game {

/// Each frame, hands every key typed on the platform's keyboard this frame, in order, to
/// InputManager::SetCurrentKey ("BACK" deletes).
class KeyboardInput : public engine::Component {
protected:
    void Update() override;
};

}  // namespace game
