// The main menu: shows the level number and starts the race on the first tap, or on Enter or Space.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer.h"
#include "engine/ui/widgets.h"

namespace engine {
class Runtime;
}

namespace game {

/// Lives on the main menu view. Hiding the view (UIManager::StartGame) ends the tap test, so a level
/// starts once. A press on a control (the settings or map button) or on the settings panel or the level
/// map starts nothing, nor does a key while either is open.
class MainMenuViewManager : public engine::Component {
public:
    static constexpr float kTwoLineFontSize = 80;  ///< a day's race's caption, inside the caption's place

    engine::Ref<engine::Text> currentLevel;  ///< the level caption

protected:
    void Start() override;
    void Update() override;

private:
    /// A press went down this frame on the menu itself, not on one of its controls.
    [[nodiscard]] static bool Tapped(const engine::PointerRouter& pointer);
    /// "ENTER" (Enter or Space) was typed this frame and the settings are not open.
    [[nodiscard]] bool Submitted(const engine::Runtime& runtime) const;
};

}  // namespace game
