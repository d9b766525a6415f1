// The panel writes through the settings store, so what it shows is always what the file holds.
#include "game/ui/SettingsPanel.h"

#include "engine/scene/object.h"
#include "game/input/PadLayout.h"

namespace game {

std::string SwitchCaption(Setting setting) {
    return std::string(InfoOf(setting).caption) + (GetSetting(setting) ? ": ON" : ": OFF");
}

void SettingsPanel::Open() {
    Refresh();
    gameObject().SetActive(true);
}

void SettingsPanel::Close() { gameObject().SetActive(false); }

void SettingsPanel::Flip(Setting setting) {
    const bool on = ToggleSetting(setting);
    if (setting == Setting::LeftHanded)
        if (PadLayout* pad = PadLayout::Find()) pad->Apply(on);
    Refresh();
    if (onChange) onChange();
}

void SettingsPanel::Refresh() {
    for (const auto& [setting, caption] : switches)
        if (engine::Text* t = caption.Get()) t->text = SwitchCaption(setting);
}

}  // namespace game
