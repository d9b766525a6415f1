// The lose view's restart action.
#pragma once

#include "engine/scene/component.h"

namespace game {

class LoseViewManager : public engine::Component {
public:
    /// Raises OnGameRestart; the level chosen from the store is the one just lost.
    void RestartGame();
};

}  // namespace game
