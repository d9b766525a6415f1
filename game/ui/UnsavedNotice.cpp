// The notice a level shows while the player's progress could not be saved (a full disk): over every
// view, but it takes no presses, so the game plays on under it and a later save that lands takes it
// away.
#include "game/level/Build.h"
#include "game/level/SceneContext.h"

namespace game {

namespace {
constexpr engine::Color kBackdrop{0.55f, 0.08f, 0.1f, 0.94f};
constexpr engine::Vec2 kStripSize{1000, 230};
constexpr float kCaptionSize = 72, kHintSize = 46;
}  // namespace

void BuildUnsavedNotice(SceneContext& ctx) {
    using namespace engine;
    Scene& s = ctx.scene;
    // At the bottom, under the results' buttons: a save fails when a level ends.
    GameObject& notice =
        build::Rect(s, "UnsavedNotice", ctx.canvas, {0.5f, 0.1f}, {0.5f, 0.1f}, {0.5f, 0.5f}, kStripSize, {0, 0});
    build::AddImage(notice, kBackdrop, ImageShape::RoundedRectangle, false);
    build::AddText(
        build::Rect(s, "UnsavedCaption", &notice, {0.5f, 0.66f}, {0.5f, 0.66f}, {0.5f, 0.5f}, {960, 110}, {0, 0}),
        "PROGRESS NOT SAVED", kCaptionSize);
    build::AddText(
        build::Rect(s, "UnsavedHint", &notice, {0.5f, 0.28f}, {0.5f, 0.28f}, {0.5f, 0.5f}, {960, 80}, {0, 0}),
        "the disk is full or cannot be written", kHintSize);
    notice.SetActive(false);
    ctx.unsavedNotice = &notice;
}

}  // namespace game
