// The main menu: shows the level number and starts the race on the first tap.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/widgets.h"

namespace game {

/// Lives on the main menu view. Hiding the view (UIManager::StartGame) ends the tap test, so a level
/// starts once. A press on a control (the settings button) or on the settings panel starts nothing.
class MainMenuViewManager : public engine::Component {
public:
    engine::Ref<engine::Text> currentLevel;  ///< the level caption

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
