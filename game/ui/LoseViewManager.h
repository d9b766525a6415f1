// The lose view's restart action and the reason it gives for the loss.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/widgets.h"

namespace game {

class LoseViewManager : public engine::Component {
public:
    engine::Ref<engine::Text> reasonText;  ///< why the level was lost

    /// Raises OnGameRestart; the level chosen from the store is the one just lost.
    void RestartGame();
    /// Writes why the level was lost, from the player's runner and stack as they are now; called at
    /// the loss, while the view is still hidden.
    void RecordLoss();
};

}  // namespace game
