// The overlay is used while the clock stands still: a paused runtime still delivers pointer input, so
// its buttons work, and nothing else of the frame runs.
#include "game/ui/PauseMenu.h"

#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/Settings.h"
#include "game/ui/SettingsPanel.h"

namespace game {

void PauseMenu::ShowButton() {
    if (engine::GameObject* b = pauseButton.Get()) b->SetActive(true);
}

// A missing overlay counts as not shown, which makes Resume a no-op.
bool PauseMenu::IsShown() const {
    const engine::GameObject* o = overlay.Get();
    return o && o->activeSelf();
}

void PauseMenu::Pause() {
    const GameManager* game = GameManager::Instance();
    // A second call while the overlay is up changes nothing, so repeated triggers are harmless.
    if (IsShown() || !game || !game->isGameStarted) return;
    Refresh();
    overlay->SetActive(true);
    SetClockPaused(true);
}

void PauseMenu::Resume() {
    if (!IsShown()) return;
    // The settings panel is the overlay's sibling, not its child: hiding the overlay alone would
    // leave an open panel covering the running race.
    if (SettingsPanel* s = settings.Get()) s->Close();
    overlay->SetActive(false);
    SetClockPaused(false);
}

void PauseMenu::TogglePause() {
    if (IsShown())
        Resume();
    else
        Pause();
}

void PauseMenu::RestartLevel() { EventManager::OnGameRestart.Raise(); }

void PauseMenu::ToggleSound() {
    // The setting changes before Refresh redraws the switch; the other way round it would show the
    // old state.
    ToggleSetting(Setting::Sound);
    Refresh();
}

void PauseMenu::OpenSettings() {
    if (SettingsPanel* s = settings.Get()) s->Open(true);
}

void PauseMenu::Refresh() { soundSwitch.Show(); }

void PauseMenu::SetClockPaused(bool paused) {
    // In a scene without a runtime the overlay still shows and hides, but no clock is touched.
    if (engine::Runtime* runtime = scene().runtime()) runtime->SetPaused(paused);
}

PauseMenu* PauseMenu::Find() { return engine::Runtime::FindFirstActiveInCurrent<PauseMenu>(); }

}  // namespace game
