// The panel writes through the settings store, so what it shows is always what the file holds.
#include "game/ui/SettingsPanel.h"

#include "engine/scene/object.h"
#include "game/input/PadLayout.h"

namespace game {

void SettingsPanel::Open(bool overRace) {
    Refresh();
    if (engine::GameObject* b = saveRace.Get()) b->SetActive(overRace && offerSaveRace);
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
    for (const SettingSwitch& s : switches) s.Show();
}

}  // namespace game
