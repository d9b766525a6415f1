// Keys go through the same bus events as the finger, so the word builder cannot tell them apart.
// A scene played without a runtime (driven by hand) has no keyboard and takes nothing.
#include "game/input/KeyboardInput.h"

#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/ui/keys.h"
#include "engine/ui/widgets.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/InputManager.h"
#include "game/input/PlayerController.h"

#include <algorithm>

namespace game {

void KeyboardInput::Update() {
    const engine::Runtime* runtime = scene().runtime();
    if (!runtime) return;
    for (const std::string& key : runtime->keysThisFrame()) Key(key);
}

bool KeyboardInput::PadShown() const {
    const PlayerController* words = pad.Get();
    return words && std::any_of(words->letters.begin(), words->letters.end(),
                                [](const auto& dot) { return dot && dot->activeInHierarchy(); });
}

void KeyboardInput::Key(const std::string& key) {
    const GameManager* game = GameManager::Instance();
    if (!game || !game->isGameStarted || game->isGameOver) return;  // the menu, or a lost race
    if (PadShown())
        PadKey(*pad, key);
    else if (InputManager* input = InputManager::Instance(); input && key != engine::kEnterKey)
        input->SetCurrentKey(key);
}

void KeyboardInput::PadKey(PlayerController& words, const std::string& key) {
    if (key == engine::kEnterKey) {
        if (!words.selectedNodes.empty()) EventManager::OnCheckWord.Raise();
        return;
    }
    if (key == engine::kBackKey) {
        words.RemoveLastLetter();
        return;
    }
    for (const auto& dot : words.letters) {
        engine::GameObject* d = dot.Get();
        if (!d || !d->activeInHierarchy() || d->children().empty()) continue;
        // A dot that takes no finger (one sliding to its new place in a shuffle) takes no key either.
        if (const auto* image = d->GetComponent<engine::Image>(); image && !image->raycastTarget) continue;
        const auto* label = d->children()[0]->GetComponent<engine::Text>();
        const bool selected = std::any_of(words.selectedNodes.begin(), words.selectedNodes.end(),
                                          [d](const auto& s) { return s.Get() == d; });
        if (label && label->text == key && !selected) {
            EventManager::OnNewLetter.Raise(d);
            return;
        }
    }
}

}  // namespace game
