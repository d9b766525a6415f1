// The cursor dot stays where the last drag left it; only its picture is hidden, so the pointer
// handlers keep moving the same element.
#include "game/input/PadLook.h"

namespace game {

void PadLook::Start() {
    if (panelBackdrop) backdropAlpha_ = panelBackdrop->color.a;
    if (panelCount) countAlpha_ = panelCount->color.a;
}

void PadLook::LateUpdate() {
    const PlayerController* pad = words.Get();
    if (engine::GameObject* shade = busyShade.Get()) {
        const engine::GameObject* background = pad ? pad->lettersBG.Get() : nullptr;
        const bool busy = pad && (!pad->TakesLetters() || pad->press.refused) && background && background->activeSelf();
        if (shade->activeSelf() != busy) shade->SetActive(busy);
    }
    const bool drawing = pad && pad->press.dragging && !pad->press.refused;
    if (engine::Image* dot = cursorDot.Get()) dot->color.a = drawing ? 1.0f : 0.0f;
    const bool spelling = pad && !pad->currentWord.empty();
    if (engine::Image* b = panelBackdrop.Get()) b->color.a = spelling ? backdropAlpha_ : 0.0f;
    if (engine::Text* c = panelCount.Get()) c->color.a = spelling ? countAlpha_ : 0.0f;
}

}  // namespace game
