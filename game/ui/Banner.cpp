// A press anywhere counts, on the menu, the pad or a button: the first touch says the sentence was seen.
#include "game/ui/Banner.h"

#include "engine/scene/runtime.h"

namespace game {

void Banner::Show(const std::string& sentence) {
    engine::GameObject* b = box.Get();
    engine::Text* t = text.Get();
    if (!b || !t || sentence.empty()) return;
    t->text = sentence;
    b->SetActive(true);
    shownAt_ = scene().time();
}

bool Banner::Shown() const {
    const engine::GameObject* b = box.Get();
    return b && b->activeSelf();
}

void Banner::Update() {
    if (!Shown()) return;
    engine::Runtime* runtime = scene().runtime();
    if (scene().time() - shownAt_ >= kSeconds - 1e-9 || (runtime && runtime->pointer().PrimaryWentDownThisFrame()))
        Hide();
}

void Banner::Hide() {
    if (engine::GameObject* b = box.Get()) b->SetActive(false);
}

}  // namespace game
