// The player's settings: sound, haptics, reduced motion, the colour-blind-safe palette and the
// left-handed pad. They live in their own small store beside the progress, never mixed with it.
#pragma once

#include <array>
#include <string_view>

namespace engine {
class ProgressStore;
}

namespace game {

enum class Setting { Sound, Haptics, ReducedMotion, SafePalette, LeftHanded };

struct SettingInfo {
    Setting setting;
    const char* key;      ///< the key in the settings file (1 on, 0 off)
    const char* caption;  ///< what the settings panel calls it
    bool byDefault;
};

/// Every setting, in the order the settings panel lists them.
inline constexpr std::array<SettingInfo, 5> kSettings{{
    {Setting::Sound, "sound", "SOUND", true},
    {Setting::Haptics, "haptics", "HAPTICS", true},
    {Setting::ReducedMotion, "reducedMotion", "REDUCED MOTION", false},
    {Setting::SafePalette, "colourBlindPalette", "COLOUR-BLIND PALETTE", false},
    {Setting::LeftHanded, "leftHandedPad", "LEFT-HANDED PAD", false},
}};

[[nodiscard]] const SettingInfo& InfoOf(Setting setting);
/// Whether `key` is a setting's key in the settings file (which also keeps the game's Lessons).
[[nodiscard]] bool IsSettingKey(std::string_view key);

/// The running game's settings store (the settings file), or none.
[[nodiscard]] engine::ProgressStore* SettingsStore();

/// The setting in the running game's settings store; its default without a store or a value.
[[nodiscard]] bool GetSetting(Setting setting);
/// Writes and saves the setting, then applies what acts outside the scene (the sound switch).
void SetSetting(Setting setting, bool on);
/// Flips the setting; returns the new value.
bool ToggleSetting(Setting setting);
/// Applies the stored settings that act outside the scene; called once a game's store is open.
void ApplySettings();

}  // namespace game
