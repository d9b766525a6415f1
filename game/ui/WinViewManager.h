// The win view: the level's diamonds as a bonus caption, the level-finished report, the restart action.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/widgets.h"

namespace game {

/// Lives on the win view, which starts hidden: showing it is what makes the report.
class WinViewManager : public engine::Component {
public:
    engine::Ref<engine::Text> bonusText;  ///< "+" and the diamonds of this level

    /// Raises OnGameRestart; the action of the view's restart control.
    void RestartGame();

protected:
    void OnEnable() override;
};

}  // namespace game
