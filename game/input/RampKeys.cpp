// The highlight follows the ramp's own index, so a key typed on a keyboard moves it just the same.
#include "game/input/RampKeys.h"

#include "game/input/KeyboardInput.h"
#include "game/runner/LevelEndManager.h"

namespace game {

void RampKeys::ShowKeys() {
    if (engine::GameObject* r = row.Get()) r->SetActive(true);
}

void RampKeys::Press(size_t i) {
    if (KeyboardInput* k = keyboard.Get(); k && i < letters.size()) k->Key(letters[i]);
}

void RampKeys::Update() {
    const engine::GameObject* r = row.Get();
    if (!r || !r->activeSelf()) return;  // the race before the ramp: nothing to colour
    const LevelEndManager* ramp = LevelEndManager::Instance();
    if (!ramp) return;
    const size_t next = static_cast<size_t>(ramp->currentLetterIndex);
    for (size_t i = 0; i < keys.size(); ++i)
        if (engine::Image* key = keys[i].Get())
            key->color = i < next ? kFilledColor : i == next ? kNextColor : kWaitingColor;
}

}  // namespace game
