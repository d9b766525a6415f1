// The canvas is a portrait column on a wide screen, so the backdrop reaches far beyond it on both
// sides; the caption stays in the column's middle, where the player looks.
#include "game/ui/TurnPhoneNotice.h"

#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "game/level/Build.h"
#include "game/level/SceneContext.h"
#include "game/ui/PauseMenu.h"

namespace game {

namespace {
constexpr engine::Color kBackdrop{0.05f, 0.07f, 0.16f, 1};
constexpr float kBeyondColumn = 8000;  ///< canvas units the backdrop reaches past the column's sides
constexpr float kCaptionSize = 110, kHintSize = 60;
}  // namespace

void TurnPhoneNotice::Show(bool shown) {
    if (engine::GameObject* n = notice.Get()) n->SetActive(shown);
    // The clock stands still under the notice, also before the race (the menu starts it on any tap);
    // upright again, a race paused from its overlay stays paused until the player resumes it.
    const PauseMenu* pause = PauseMenu::Find();
    if (engine::Runtime* runtime = scene().runtime(); runtime && (shown || !pause || !pause->IsShown()))
        runtime->SetPaused(shown);
}

bool TurnPhoneNotice::Shown() const {
    const engine::GameObject* n = notice.Get();
    return n && n->activeSelf();
}

TurnPhoneNotice* TurnPhoneNotice::Find() { return engine::Runtime::FindFirstActiveInCurrent<TurnPhoneNotice>(); }

void BuildTurnPhoneNotice(SceneContext& ctx) {
    using namespace engine;
    Scene& s = ctx.scene;
    GameObject& notice = build::Fill(s, "TurnPhoneNotice", ctx.canvas);
    GameObject& backdrop =
        build::Rect(s, "Backdrop", &notice, {0, 0}, {1, 1}, {0.5f, 0.5f}, {kBeyondColumn * 2, 0}, {0, 0});
    build::AddImage(backdrop, kBackdrop, ImageShape::Rectangle, true);
    build::AddText(
        build::Rect(s, "TurnPhoneCaption", &notice, {0.5f, 0.55f}, {0.5f, 0.55f}, {0.5f, 0.5f}, {1000, 160}, {0, 0}),
        "TURN YOUR PHONE", kCaptionSize);
    build::AddText(
        build::Rect(s, "TurnPhoneHint", &notice, {0.5f, 0.45f}, {0.5f, 0.45f}, {0.5f, 0.5f}, {1000, 120}, {0, 0}),
        "the race waits, upright", kHintSize);
    notice.SetActive(false);
    ctx.canvas->AddComponent<TurnPhoneNotice>().notice = notice.SelfRef();
}

}  // namespace game
