// The caption shows the stored level number, which past the last authored level is not the scene's, or a
// generated level's own name.
#include "game/ui/MainMenuViewManager.h"

#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/ui/keys.h"
#include "game/core/ButtonAction.h"
#include "game/core/EventManager.h"
#include "game/core/LevelManager.h"
#include "game/ui/LevelMap.h"
#include "game/ui/LevelNumberLabel.h"
#include "game/ui/SettingsPanel.h"

#include <algorithm>
#include <string>

namespace game {

void MainMenuViewManager::Start() { ShowPlayedLevel(*currentLevel, kTwoLineFontSize); }

void MainMenuViewManager::Update() {
    engine::Runtime& runtime = *engine::Runtime::Current();
    if (Tapped(runtime.pointer()) || Submitted(runtime)) EventManager::OnGameStart.Raise();
}

bool MainMenuViewManager::Tapped(const engine::PointerRouter& pointer) {
    if (!pointer.PrimaryWentDownThisFrame()) return false;
    // A press on one of the menu's controls, or on the settings or the level map opened from it, is
    // not the start. What was under the finger when it went down counts: a quick tap's release in the
    // same frame may already have closed the panel and bared the menu there.
    for (const engine::GameObject* o = pointer.PrimaryPressHit(); o; o = o->parent())
        if (o->GetComponent<ButtonAction>() || o->GetComponent<SettingsPanel>() || o->GetComponent<LevelMap>())
            return false;
    return true;
}

bool MainMenuViewManager::Submitted(const engine::Runtime& runtime) const {
    const auto& keys = runtime.keysThisFrame();
    // Over the open settings or map the keys are theirs, as a tap there is.
    return std::find(keys.begin(), keys.end(), engine::kEnterKey) != keys.end() &&
           !scene().FindFirstActive<SettingsPanel>() && !scene().FindFirstActive<LevelMap>();
}

}  // namespace game
