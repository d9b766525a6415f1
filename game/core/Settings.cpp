// A value other than 0 or 1 (a hand-edited file) reads as the setting's default.
#include "game/core/Settings.h"

#include "engine/audio/audio.h"
#include "engine/scene/runtime.h"
#include "engine/store/progress_store.h"

namespace game {

engine::ProgressStore* SettingsStore() {
    const engine::Runtime* runtime = engine::Runtime::Current();
    // None both when no game is running and when its runtime has no settings store; callers must
    // test for it.
    return runtime ? runtime->settings() : nullptr;
}

const SettingInfo& InfoOf(Setting setting) {
    for (const SettingInfo& info : kSettings)
        if (info.setting == setting) return info;
    // Reached only by a value that is not in the table; a reference has to refer to something.
    return kSettings.front();
}

bool IsSettingKey(std::string_view key) {
    for (const SettingInfo& info : kSettings)
        if (key == info.key) return true;
    return false;
}

bool GetSetting(Setting setting) {
    const SettingInfo& info = InfoOf(setting);
    const engine::ProgressStore* store = SettingsStore();
    const int32_t fallback = info.byDefault ? 1 : 0;
    // Without a store the default goes through the same 0 or 1 test below, so both ways give one
    // answer.
    const int32_t value = store ? store->GetInt(info.key, fallback) : fallback;
    return value == 0 || value == 1 ? value == 1 : info.byDefault;
}

void SetSetting(Setting setting, bool on) {
    if (engine::ProgressStore* store = SettingsStore()) {
        store->SetInt(InfoOf(setting).key, on ? 1 : 0);
        store->Save();
    }
    // Comes after the write because ApplySettings reads the setting back through GetSetting.
    ApplySettings();
}

bool ToggleSetting(Setting setting) {
    const bool on = !GetSetting(setting);
    SetSetting(setting, on);
    return on;
}

void ApplySettings() { engine::SetSoundOn(GetSetting(Setting::Sound)); }

}  // namespace game
