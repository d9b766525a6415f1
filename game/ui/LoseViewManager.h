// The lose view's restart action, the reason it gives for the loss and how close the runner came.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/widgets.h"

namespace game {

class RaceLog;

class LoseViewManager : public engine::Component {
public:
    engine::Ref<engine::Text> reasonText;    ///< why the level was lost
    engine::Ref<engine::Text> distanceText;  ///< "12 BOXES FROM THE FINISH"
    engine::Ref<engine::Slider> progress;    ///< the share of the track the runner covered
    engine::Ref<engine::Text> tipText;       ///< the one tip that fits the race (LossTip)
    engine::Ref<RaceLog> raceLog;            ///< the race the tip is worked out from
    float startZ = 0;                        ///< where the player's runner stood at the start
    float finishZ = 1;                       ///< z of the player's finish line

    /// Raises OnGameRestart; the level chosen from the store is the one just lost.
    void RestartGame();
    /// Writes why the level was lost, how far the runner still had to go and the tip, from the player's
    /// runner and stack as they are now and the race's log; called at the loss, while the view is
    /// still hidden.
    void RecordLoss();
};

}  // namespace game
