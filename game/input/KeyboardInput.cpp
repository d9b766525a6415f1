// A scene played without a runtime (driven by hand) has no keyboard and relays nothing.
#include "game/input/KeyboardInput.h"

#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "game/input/InputManager.h"

namespace game {

void KeyboardInput::Update() {
    const engine::Runtime* runtime = scene().runtime();
    if (!runtime) return;
    for (const std::string& key : runtime->keysThisFrame()) InputManager::Instance()->SetCurrentKey(key);
}

}  // namespace game
