// It follows the ramp's own index rather than the keys, so a letter typed on a keyboard is cheered just
// as a touched one is, and a wrong key (which fills nothing) is not.
#include "game/ui/RampCaption.h"

#include "engine/scene/scene.h"
#include "game/core/Palette.h"
#include "game/runner/LevelEndManager.h"
#include "game/ui/InGameViewManager.h"

namespace game {

void RampCaption::Show() {
    engine::Text* t = caption.Get();
    if (!t || word.empty()) return;
    t->text = "SPELL " + word;
    t->color = engine::Color::White();
    t->gameObject().SetActive(true);
}

void RampCaption::Update() {
    const engine::Text* t = caption.Get();
    if (!t || !t->gameObject().activeSelf()) return;  // the race before the ramp
    engine::GameObject* f = face.Get();
    if (f && f->activeSelf() && scene().time() >= faceUntil_ - 1e-9) f->SetActive(false);
    const LevelEndManager* ramp = LevelEndManager::Instance();
    if (!ramp || ramp->currentLetterIndex <= cheered_) return;
    cheered_ = ramp->currentLetterIndex;
    if (InGameViewManager* h = hud.Get()) h->Cheer(cheerAt);
    if (f) {
        if (auto* disc = f->GetComponent<engine::Image>()) disc->color = CurrentPalette().acceptedPicture;
        f->SetActive(true);
        faceUntil_ = scene().time() + kFaceSeconds;
    }
    if (static_cast<size_t>(cheered_) >= ramp->levelEndText.size()) {
        caption->text = word + " " + kAcceptedMark;
        caption->color = CurrentPalette().accepted;
    }
}

}  // namespace game
