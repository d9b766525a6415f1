// The settings panel: one switch per setting and a close button, reached from the menu and the pause overlay.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
#include "game/core/Settings.h"
#include "game/ui/SettingSwitch.h"

#include <functional>
#include <vector>

namespace game {

/// On the panel's own object, which takes every press while it shows. A switch flips its setting in
/// the settings store at once and applies it: the sound switch, the pad's handedness; the palette,
/// reduced motion and haptics are read where they act.
class SettingsPanel : public engine::Component {
public:
    std::vector<SettingSwitch> switches;  ///< one a setting, in the settings' order
    /// The "SAVE RACE" button of a touch screen's game: it shows on the panel opened over the race's
    /// pause overlay when offerSaveRace is set (by a platform that can hand the record over).
    engine::Ref<engine::GameObject> saveRace;
    bool offerSaveRace = false;
    std::function<void()> onChange;  ///< run after a switch flips (the pause overlay's sound switch)

    /// Shows the panel; `overRace`: opened from the pause overlay, over a race that can be saved.
    void Open(bool overRace = false);
    void Close();
    /// The action of a switch.
    void Flip(Setting setting);
    /// Draws every switch as its setting is stored.
    void Refresh();
};

}  // namespace game
