// Assembly of the letter pad at the bottom of the in-game view.
//
// Draw order, back to front: the pad background with the cursor dot and the shuffle button, the word
// builder (whose children are the lines), the letter dots, the shade that dims them while a word is
// committed, the current word panel (with the letter count and the verdict mark at its two ends), the
// feedback pictures, and the ramp's touch keys, hidden until the finish. The dots' container coincides with the
// builder's rectangle and every dot is anchored at its bottom-left corner, so the dots' anchored positions are points
// of the builder's own space, where it draws.
#include "engine/core/math.h"
#include "game/core/ButtonAction.h"
#include "game/core/InputManager.h"
#include "game/core/Palette.h"
#include "game/core/Tags.h"
#include "game/input/InputController.h"
#include "game/input/KeyboardInput.h"
#include "game/input/PadLayout.h"
#include "game/input/PadLook.h"
#include "game/input/PadShuffle.h"
#include "game/input/PlayerController.h"
#include "game/input/RampKeys.h"
#include "game/level/Build.h"
#include "game/level/PadGeometry.h"
#include "game/level/SceneContext.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace game {

using namespace engine;

namespace {

constexpr float kPanelGap = 50;
constexpr Vec2 kPanelSize{760, 140};
constexpr float kPanelBottom = kPadBottom + kPadSize.y + kPanelGap;  ///< the word panel sits this gap above the pad
constexpr float kPictureSize = 150;
constexpr float kPictureLeft = 110;  ///< the verdict picture's centre, from the canvas's left edge
constexpr float kCursorDotSize = 30;
constexpr float kPadMargin = 30;                   ///< the pad background reaches this far beyond the dots' rectangle
constexpr Color kPadColor{0.12f, 0.14f, 0.3f, 1};  // opaque: the race is framed above it, not under it
constexpr Color kBusyShade{0.05f, 0.05f, 0.12f, 0.55f};  ///< over the dots while they take no letters
constexpr Color kPanelColor{0.08f, 0.08f, 0.16f, 1};
constexpr Color kLetterColor{0.1f, 0.1f, 0.2f, 1};
constexpr Color kShuffleColor{0.3f, 0.36f, 0.72f, 1};
constexpr float kMarkSize = 110;
/// Why a word was refused: the panel's lower line, from beside the verdict mark to the panel's far end.
constexpr Vec2 kReasonSize{610, 60};
constexpr float kReasonFontSize = 52;  ///< 17 CSS px on a 360-wide phone, 19 on a 390-wide one
constexpr float kRampKeyGap = 40;

/// A rectangle centred on the pad's column, its bottom edge `bottom` units above the screen's.
GameObject& BottomRect(Scene& scene, std::string name, GameObject* parent, Vec2 size, float bottom) {
    return build::Rect(scene, std::move(name), parent, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, size, {0, bottom});
}

/// The level-end ramp's letters as a row of large keys where the pad was, hidden until the finish line.
void BuildRampKeys(SceneContext& ctx, KeyboardInput& keyboard) {
    Scene& scene = ctx.scene;
    const std::vector<std::string>& letters = ctx.level.ramp.letters;
    GameObject& row = BottomRect(scene, "RampKeys", ctx.inGameView, kPadSize, kPadBottom);
    auto& keys = ctx.inGameView->AddComponent<RampKeys>();
    keys.keyboard = keyboard.SelfRef<KeyboardInput>();
    keys.row = row.SelfRef();
    keys.letters = letters;
    const float n = static_cast<float>(std::max<size_t>(letters.size(), 1));
    const float size = std::min(RampKeys::kMaxKeySize, (kPadSize.x - kRampKeyGap * (n - 1)) / n);
    for (size_t i = 0; i < letters.size(); ++i) {
        const float x =
            (kPadSize.x - (size * n + kRampKeyGap * (n - 1))) * 0.5f + (size + kRampKeyGap) * float(i) + size * 0.5f;
        Text& caption = build::Button(scene, "RampKey" + std::to_string(i) + "_" + letters[i], &row,
                                      {x / kPadSize.x, 0.5f}, {size, size}, letters[i], size * 0.6f,
                                      RampKeys::kWaitingColor, [k = keys.SelfRef<RampKeys>(), i] {
                                          if (RampKeys* r = k.Get()) r->Press(i);
                                      });
        caption.color = kLetterColor;
        keys.keys.push_back(caption.gameObject().parent()->Require<Image>().SelfRef<Image>());
    }
    row.SetActive(false);
}

/// A feedback picture: a coloured shape, bare or with a glyph on it. At most one shows at a time.
GameObject& Picture(Scene& scene, std::string name, GameObject* parent, Color color, ImageShape shape,
                    const char* glyph = "") {
    GameObject& p = BottomRect(scene, std::move(name), parent, {kPictureSize, kPictureSize}, 0);
    build::AddImage(p, color, shape, false);
    if (*glyph) build::AddText(build::Fill(scene, "Glyph", &p), glyph, kPictureSize * 0.45f, Color::White());
    return p;
}

/// A feedback picture of a face, smiling or frowning.
GameObject& FacePicture(Scene& scene, std::string name, GameObject* parent, Color color, bool smiling) {
    GameObject& p = Picture(scene, std::move(name), parent, color, ImageShape::Circle);
    build::Face(scene, p, kPictureSize, smiling);
    return p;
}

/// The pad's parts that the later steps of BuildPad wire to each other.
struct PadParts {
    KeyboardInput* keyboard = nullptr;
    GameObject* background = nullptr;
    PlayerController* words = nullptr;
    PadLayout* layout = nullptr;
    std::vector<InputController*> handlers;  ///< one a dot
    GameObject* cursor = nullptr;
    PadLook* look = nullptr;
};

/// The input manager with its keyboard, the pad's background and the word builder on it.
PadParts BuildPadFrame(SceneContext& ctx) {
    Scene& scene = ctx.scene;
    PadParts pad;
    ctx.inputManager->AddComponent<InputManager>();
    pad.keyboard = &ctx.inputManager->AddComponent<KeyboardInput>();
    pad.background = &BottomRect(scene, "lettersBG", ctx.inGameView, kPadSize + Vec2{kPadMargin, kPadMargin} * 2,
                                 kPadBottom - kPadMargin);
    build::AddImage(*pad.background, kPadColor, ImageShape::RoundedRectangle, false);
    GameObject& builder = BottomRect(scene, "WordBuilder", ctx.inGameView, kPadSize, kPadBottom);
    pad.words = &builder.AddComponent<PlayerController>();
    ctx.words = pad.words;
    pad.keyboard->pad = pad.words->SelfRef<PlayerController>();
    pad.words->lettersBG = pad.background->SelfRef();
    return pad;
}

/// One dot a letter of the level's pad, each with its touch handler, placed by the pad's layout.
void BuildDots(SceneContext& ctx, PadParts& pad) {
    Scene& scene = ctx.scene;
    GameObject& dots = BottomRect(scene, "LetterDots", ctx.inGameView, kPadSize, kPadBottom);
    const std::vector<Vec2> centres = DotCentres(ctx.level.pad);
    const float dotSize = DotSize(centres.size());
    pad.layout = &dots.AddComponent<PadLayout>();
    pad.layout->padWidth = kPadSize.x;
    for (size_t i = 0; i < ctx.level.pad.letters.size(); ++i) {
        const std::string& letter = ctx.level.pad.letters[i];
        GameObject& dot = build::Rect(scene, "Letter" + std::to_string(i) + "_" + letter, &dots, {0, 0}, {0, 0},
                                      {0.5f, 0.5f}, {dotSize, dotSize}, centres[i]);
        dot.SetTag(kLetterTag);
        ctx.padDots.push_back(&dot);
        build::AddImage(dot, Color::White(), ImageShape::Circle);
        pad.handlers.push_back(&dot.AddComponent<InputController>());
        pad.layout->dots.emplace_back(dot.SelfRef(), centres[i]);
        build::AddText(build::Fill(scene, "Label", &dot), letter, dotSize * 0.55f, kLetterColor);
    }
}

/// The cursor dot that follows the finger, which every dot's handler moves, and the word builder each
/// handler asks whether a press is taken.
void BuildCursor(SceneContext& ctx, PadParts& pad) {
    Scene& scene = ctx.scene;
    // The cursor dot lives in a rectangle of the pad background that coincides with the builder's, so
    // its anchored positions are the builder's and it goes away with the pad at the finish line.
    GameObject& cursorSpace = build::Rect(scene, "CursorSpace", pad.background, {0, 0}, {1, 1}, {0.5f, 0.5f},
                                          Vec2{-kPadMargin, -kPadMargin} * 2, {0, 0});
    pad.cursor = &build::Rect(scene, "CursorDot", &cursorSpace, {0, 0}, {0, 0}, {0.5f, 0.5f},
                              {kCursorDotSize, kCursorDotSize}, kPadSize * 0.5f);
    build::AddImage(*pad.cursor, PlayerController::kSelectedColor, ImageShape::Circle, false);
    for (InputController* h : pad.handlers) {
        h->dot = pad.cursor->SelfRef();
        h->words = pad.words->SelfRef<PlayerController>();
    }
}

/// The shuffle button in the pad's lower right corner, an arrow each way on it, and the shuffle it
/// runs. It lies on the pad's background, so it goes with the pad at the finish line and the shade of
/// a busy pad dims it too.
void BuildShuffle(SceneContext& ctx, PadParts& pad) {
    Scene& scene = ctx.scene;
    auto& shuffle = pad.layout->gameObject().AddComponent<PadShuffle>();
    shuffle.words = pad.words->SelfRef<PlayerController>();
    shuffle.layout = pad.layout->SelfRef<PadLayout>();
    // The background reaches kPadMargin beyond the dots' rectangle on every side.
    const Vec2 centre = ShuffleButtonCentre(false) + Vec2{kPadMargin, kPadMargin};
    const float inset = kPadSize.x + 2 * kPadMargin - centre.x;
    GameObject& button = build::Rect(scene, "ShuffleButton", pad.background, {1, 0}, {1, 0}, {0.5f, 0.5f},
                                     {kShuffleButtonSize, kShuffleButtonSize}, {-inset, centre.y});
    build::AddImage(button, kShuffleColor, ImageShape::Circle, true);
    button.AddComponent<ButtonAction>().onClick = [s = shuffle.SelfRef<PadShuffle>()] {
        if (PadShuffle* p = s.Get()) p->Shuffle();
    };
    for (const auto& [arrow, y] : {std::pair{"\u2192", 0.68f}, std::pair{"\u2190", 0.32f}}) {
        GameObject& a = build::Rect(scene, "Arrow", &button, {0.5f, y}, {0.5f, y}, {0.5f, 0.5f},
                                    {kShuffleButtonSize, kShuffleButtonSize * 0.5f}, {0, 0});
        build::AddText(a, arrow, kShuffleButtonSize * 0.42f);
    }
    pad.layout->shuffle = button.SelfRef();
}

/// The shade that dims the pad while it takes no letters, and the look that shows it.
void BuildBusyShade(SceneContext& ctx, PadParts& pad) {
    GameObject& shade = BottomRect(ctx.scene, "BusyShade", ctx.inGameView, kPadSize + Vec2{kPadMargin, kPadMargin} * 2,
                                   kPadBottom - kPadMargin);
    build::AddImage(shade, kBusyShade, ImageShape::RoundedRectangle, false);
    shade.SetActive(false);
    pad.look = &pad.words->gameObject().AddComponent<PadLook>();
    pad.look->words = pad.words->SelfRef<PlayerController>();
    pad.look->busyShade = shade.SelfRef();
    pad.look->cursorDot = pad.cursor->GetComponentRef<Image>();
}

/// The word panel above the pad: the word, its letter count, the verdict mark and why a word was refused.
void BuildWordPanel(SceneContext& ctx, PadParts& pad) {
    Scene& scene = ctx.scene;
    PlayerController& words = *pad.words;
    GameObject& panel = BottomRect(scene, "currentwordBG", ctx.inGameView, kPanelSize, kPanelBottom);
    build::AddImage(panel, kPanelColor, ImageShape::RoundedRectangle, false);
    panel.SetActive(false);  // shown by the first letter of a word
    words.currentwordBG = panel.SelfRef();
    ctx.wordPanel = &panel;
    GameObject& wordText = build::Fill(scene, "currentwordtext", &panel);
    words.currentwordtext = build::AddText(wordText, "", 90).SelfRef<Text>();
    GameObject& count =
        build::Rect(scene, "currentlettersnbrtext", &panel, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {110, 110}, {-15, 0});
    words.currentlettersnbrtext = build::AddText(count, "0", 56, PlayerController::kSelectedColor).SelfRef<Text>();
    pad.look->panelBackdrop = panel.GetComponentRef<Image>();
    pad.look->panelCount = words.currentlettersnbrtext;
    GameObject& mark =
        build::Rect(scene, "verdictMark", &panel, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {kMarkSize, kMarkSize}, {15, 0});
    words.verdictMark = build::AddText(mark, "", kMarkSize * 0.8f).SelfRef<Text>();
    // Why a word was refused: the panel's lower line, read from beside the mark (PadLayout keeps it on
    // the mark's side); the word moves up over it while it shows.
    GameObject& reason = build::Rect(scene, "verdictReason", &panel, {0, 0.27f}, {0, 0.27f}, {0, 0.5f}, kReasonSize,
                                     {15 + kMarkSize + 10, 0});
    Text& reasonText = build::AddText(reason, "", kReasonFontSize);
    reasonText.alignment = engine::TextAlign::Left;
    words.verdictReason = reasonText.SelfRef<Text>();
    pad.layout->counter = count.SelfRef();
    pad.layout->mark = mark.SelfRef();
    pad.layout->reason = reason.SelfRef();
}

/// The verdict's pictures, at the word panel's left end below the runner.
void BuildFeedback(SceneContext& ctx, PadParts& pad) {
    Scene& scene = ctx.scene;
    GameObject& pictures =
        build::Rect(scene, "Feedback", ctx.inGameView, {0, 0}, {0, 0}, {0.5f, 0}, {kPictureSize, kPictureSize},
                    {kPictureLeft, kPanelBottom + (kPanelSize.y - kPictureSize) * 0.5f});
    const Color win = kStandardPalette.acceptedPicture, lose = kStandardPalette.rejectedPicture;
    pad.words->winEmojis = {Picture(scene, "winEmoji0", &pictures, win, ImageShape::Star).SelfRef(),
                            FacePicture(scene, "winEmoji1", &pictures, win, true).SelfRef()};
    pad.words->loseEmojis = {Picture(scene, "loseEmoji0", &pictures, lose, ImageShape::Diamond, "X").SelfRef(),
                             FacePicture(scene, "loseEmoji1", &pictures, lose, false).SelfRef()};
}

}  // namespace

void BuildPad(SceneContext& ctx) {
    PadParts pad = BuildPadFrame(ctx);
    BuildDots(ctx, pad);
    BuildCursor(ctx, pad);
    BuildShuffle(ctx, pad);
    BuildBusyShade(ctx, pad);
    BuildWordPanel(ctx, pad);
    BuildFeedback(ctx, pad);
    BuildRampKeys(ctx, *pad.keyboard);
}

}  // namespace game
