// Pausing the race: the on-screen pause button and the overlay with Resume, Restart level, Sound and Settings.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "game/core/Subscriptions.h"
#include "game/ui/SettingSwitch.h"

namespace game {

class SettingsPanel;

/// On an always-active object over the views. The pause button shows from OnGameStart; pausing
/// (the button, Escape, losing focus) shows the overlay and stops the game clock (the runtime's
/// pause), so nothing of the race moves until Resume. Before the race starts there is nothing to pause.
class PauseMenu : public engine::Component {
public:
    engine::Ref<engine::GameObject> pauseButton;  ///< in the in-game view; hidden until the race starts
    engine::Ref<engine::GameObject> overlay;      ///< hidden while the game runs
    SettingSwitch soundSwitch;                    ///< the overlay's own
    engine::Ref<SettingsPanel> settings;

    void Pause();
    void Resume();
    void TogglePause();
    /// Raises OnGameRestart: the level chosen from the store opens again (the one being played).
    void RestartLevel();
    void ToggleSound();
    void OpenSettings();
    [[nodiscard]] bool IsShown() const;

    /// The pause menu of the loaded scene, if it has one.
    [[nodiscard]] static PauseMenu* Find();

protected:
private:
    void ShowButton();
    void Refresh();
    void SetClockPaused(bool paused);

    /// What it listens to while enabled.
    Subscriptions subscriptions{this, Listens<On<EventManager::OnGameStart, &PauseMenu::ShowButton>>};
};

}  // namespace game
