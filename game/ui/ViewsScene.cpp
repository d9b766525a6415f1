// The contents of the four views, laid out on the 1080 × 1920 portrait canvas, and the UIManager that
// switches them. The pad already sits at the bottom of the in-game view; the HUD keeps to the top.
//
// Each full-screen view but the in-game one has a backdrop that takes hits, so a tap on the menu, win or
// lose view never reaches the pad drawn under it.
#include "engine/scene/prefab.h"
#include "game/core/LevelManager.h"
#include "game/input/PlayerController.h"
#include "game/input/RampKeys.h"
#include "game/level/Build.h"
#include "game/level/LevelCheck.h"
#include "game/level/PadGeometry.h"
#include "game/level/SceneContext.h"
#include "game/ui/Banner.h"
#include "game/ui/BonusWordsSummary.h"
#include "game/ui/EdgeMarker.h"
#include "game/ui/FirstWordGuide.h"
#include "game/ui/IdleHint.h"
#include "game/ui/InGameViewManager.h"
#include "game/ui/LevelNumberLabel.h"
#include "game/ui/LoseViewManager.h"
#include "game/ui/MainMenuViewManager.h"
#include "game/ui/RaceLog.h"
#include "game/ui/RaceRibbon.h"
#include "game/ui/RaceStars.h"
#include "game/ui/RampCaption.h"
#include "game/ui/UIManager.h"
#include "game/ui/WaitCaption.h"
#include "game/ui/WinStars.h"
#include "game/ui/WinSummary.h"
#include "game/ui/WinViewManager.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace game {

using namespace engine;

namespace {

constexpr Color kDiamondColor{0.3f, 0.85f, 1.0f, 1};
constexpr Color kCheeringColor{1.0f, 0.85f, 0.2f, 1};
constexpr Color kButtonColor{1.0f, 0.6f, 0.15f, 1};
constexpr Color kPlayerColor{0.25f, 0.45f, 0.95f, 1};  // the avatars' own colours
constexpr Color kAIColor{0.9f, 0.25f, 0.25f, 1};
constexpr Color kWallColor{0.85f, 0.3f, 0.35f, 1};
constexpr Color kPanelShade{0, 0, 0, 0.35f};        // the result views' controls, over their own backdrops
constexpr Color kHudPanel{0.18f, 0.21f, 0.4f, 1};   // opaque: no track, post or wall shows through the HUD
constexpr Color kStoryColor{1.0f, 0.85f, 0.2f, 1};  // the result screens' lines about the race
constexpr Color kBonusWordColor{1.0f, 0.93f, 0.6f, 1};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr float kCheerWidth = 380;       // between the pad's side dots
constexpr Vec2 kTopPanelSize{340, 120};  // the level number and the diamond total, in the top corners
constexpr float kTopPanelInset = 40, kTopPanelDrop = 70;
// Under the top panels and the pause button, with the AI's marker riding on the bar clear of them.
constexpr float kRibbonDrop = 268, kRibbonHeight = 24, kRibbonInset = 90;
constexpr float kMarkerSize = 56, kTickWidth = 10, kFlagSize = 64;
constexpr float kMarkerWidth = 96;  // a pill, so that "YOU" fits inside it
// The lesson caption hangs under the ribbon and the player's marker below it, at the band's top.
constexpr float kLessonDrop = kRibbonDrop + kMarkerSize + 40;
constexpr Vec2 kLessonSize{940, 170};
constexpr Vec2 kOfferSize{760, 120};  ///< the win view's offers of the kept run, under NEXT
constexpr Vec2 kResultSaveAt{0.5f, 0.045f}, kResultSaveSize{560, 100};  ///< "SAVE RACE" under them
constexpr float kMenuCaptionAt = 0.74f;  ///< the menu's level caption, a share of the height
constexpr float kBannerAt = 0.62f;       ///< the banner, under the menu's caption
// The win view's title, over its row of stars (shares of the view's height) and their size and spacing.
constexpr float kWinTitleAt = 0.88f, kWinStarsAt = 0.8f;
constexpr float kWinStarSize = 140, kWinStarGap = 340;
constexpr float kTapHintLift = 130;  ///< the menu's "TAP TO START" stands this far over the pad's dots

/// A text label centred on a point of its parent given as a fraction of the parent's size.
Text& Label(Scene& scene, std::string name, GameObject* parent, Vec2 anchor, Vec2 size, std::string text,
            float fontSize, Color color = Color::White()) {
    return build::AddText(build::Rect(scene, std::move(name), parent, anchor, anchor, kCentre, size, {0, 0}),
                          std::move(text), fontSize, color);
}

void Backdrop(Scene& scene, GameObject* view, Color color) {
    build::AddImage(build::Fill(scene, "Backdrop", view), color, ImageShape::Rectangle, true);
}

/// The control the bot and the player press to go on: a coloured button with a caption.
GameObject& RestartButton(Scene& scene, GameObject* view, std::string caption, std::function<void()> action) {
    return *build::Button(scene, "RestartButton", view, {0.5f, 0.28f}, {560, 170}, std::move(caption), 90, kButtonColor,
                          std::move(action))
                .gameObject()
                .parent();
}

/// Templates are built as roots and then parented keeping their local values, so they are placed
/// from the centre of the HUD. The cheer is anchored to the bottom and moved to the middle of the
/// letter pad when it is made (InGameViewManager::cheerAt), between the dots and clear of the runner.
PrefabRef CheeringTemplate() {
    return std::make_shared<const Prefab>(
        Prefab{"CheeringText", [](GameObject& root) {
                   root.AddComponent<RectTransform>().Place({0.5f, 0}, {0.5f, 0}, kCentre, {kCheerWidth, 120}, {0, 0});
                   build::AddText(root, "", 60, kCheeringColor);
               }});
}

PrefabRef FlyingDiamondTemplate() {
    return std::make_shared<const Prefab>(
        Prefab{"FlyingDiamond", [](GameObject& root) {
                   root.AddComponent<RectTransform>().Place(kCentre, kCentre, kCentre, {70, 70}, {0, 0});
                   build::AddImage(root, kDiamondColor, ImageShape::Diamond, false);
               }});
}

/// A marker on the ribbon's bar: a disc in the runner's colour with its name on it, riding on the
/// bar (`side` 1) or below it (-1) so the two never hide each other.
Ref<RectTransform> Marker(Scene& s, GameObject& bar, const char* name, Color color, const char* initial, float side) {
    const Vec2 anchor{0, side > 0 ? 1.0f : 0.0f};
    GameObject& m = build::Rect(s, name, &bar, anchor, anchor, kCentre, {kMarkerWidth, kMarkerSize},
                                {0, side * kMarkerSize * 0.5f});
    build::AddImage(m, color, ImageShape::RoundedRectangle, false);
    Label(s, "Initial", &m, kCentre, {kMarkerWidth, kMarkerSize}, initial, kMarkerSize * 0.5f);
    return m.GetComponentRef<RectTransform>();
}

/// The bar from the start to the finish flag, a tick at each wall of the player's track, and the two
/// runners' markers, the player's drawn over the AI's.
void BuildRaceRibbon(SceneContext& ctx) {
    Scene& s = ctx.scene;
    const TrackData& track = ctx.level.player;
    GameObject& bar = build::Rect(s, "RaceRibbon", ctx.inGameView, {0, 1}, {1, 1}, {0.5f, 0.5f},
                                  {-2 * kRibbonInset, kRibbonHeight}, {0, -kRibbonDrop});
    build::AddImage(bar, {0.86f, 0.88f, 0.95f, 1}, ImageShape::RoundedRectangle, false);
    const float startZ = ctx.playerRunner->Position().z;
    for (const ObstacleData& o : track.obstacles) {
        const float at = RaceRibbon::Share(o.z, startZ, track.finish);
        GameObject& tick = build::Rect(s, "WallTick", &bar, {at, 0}, {at, 1}, kCentre, {kTickWidth, 16}, {0, 0});
        build::AddImage(tick, kWallColor, ImageShape::Rectangle, false);
    }
    GameObject& flag =
        build::Rect(s, "FinishFlag", &bar, {1, 0.5f}, {1, 0.5f}, kCentre, {kFlagSize, kFlagSize}, {0, 0});
    build::AddImage(flag, Color::White(), ImageShape::RoundedRectangle, false);
    for (const Vec2 corner : {Vec2{0.5f, 0}, Vec2{0, 0.5f}}) {
        GameObject& square =
            build::Rect(s, "Chequer", &flag, corner, corner + Vec2{0.5f, 0.5f}, kCentre, {-6, -6}, {0, 0});
        build::AddImage(square, {0.1f, 0.1f, 0.12f, 1}, ImageShape::Rectangle, false);
    }
    RaceRibbon& ribbon = bar.AddComponent<RaceRibbon>();
    ribbon.ai = {ctx.aiRunner->SelfRef(), Marker(s, bar, "AIMarker", kAIColor, "AI", 1), ctx.level.ai.finish};
    ribbon.player = {ctx.playerRunner->SelfRef(), Marker(s, bar, "PlayerMarker", kPlayerColor, "YOU", -1),
                     ctx.level.player.finish};
}

/// The ramp's caption over its keys, with the happy face at its left and the cheers above it. The keys
/// stand in the pad's place, centred on its middle.
void BuildRampCaption(SceneContext& ctx, InGameViewManager& hud) {
    constexpr float kKeysTop = kPadBottom + (kPadSize.y + RampKeys::kMaxKeySize) * 0.5f;  // the tallest keys' top edge
    constexpr float kCaptionHeight = 120, kFaceSize = 120, kFaceLeft = 110;
    constexpr float kCaptionMiddle = kKeysTop + 30 + kCaptionHeight * 0.5f;
    Scene& s = ctx.scene;
    GameObject& line = build::Rect(s, "RampCaption", ctx.inGameView, {0.5f, 0}, {0.5f, 0}, kCentre,
                                   {760, kCaptionHeight}, {0, kCaptionMiddle});
    Text& caption = build::AddText(line, "", 80);
    line.SetActive(false);
    GameObject& face = build::Rect(s, "RampFace", ctx.inGameView, {0, 0}, {0, 0}, kCentre, {kFaceSize, kFaceSize},
                                   {kFaceLeft, kCaptionMiddle});
    build::AddImage(face, Color::White(), ImageShape::Circle, false);
    build::Face(s, face, kFaceSize, true);
    face.SetActive(false);
    RampCaption& ramp = ctx.inGameView->AddComponent<RampCaption>();
    ramp.caption = caption.SelfRef<Text>();
    ramp.face = face.SelfRef();
    ramp.hud = hud.SelfRef<InGameViewManager>();
    ramp.cheerAt = {0, kCaptionMiddle + kCaptionHeight * 0.5f + 20};
    for (const std::string& letter : ctx.level.ramp.letters) ramp.word += letter;
}

void BuildHud(SceneContext& ctx) {
    Scene& s = ctx.scene;
    GameObject& level = build::Rect(s, "LevelPanel", ctx.inGameView, {0, 1}, {0, 1}, {0, 1}, kTopPanelSize,
                                    {kTopPanelInset, -kTopPanelDrop});
    build::AddImage(level, kHudPanel, ImageShape::RoundedRectangle, false);
    Text& levelText = Label(s, "LevelText", &level, kCentre, kTopPanelSize, "LEVEL 1", 64);
    level.AddComponent<LevelNumberLabel>().label = levelText.SelfRef<Text>();

    GameObject& panel = build::Rect(s, "ScorePanel", ctx.inGameView, {1, 1}, {1, 1}, {1, 1}, kTopPanelSize,
                                    {-kTopPanelInset, -kTopPanelDrop});
    build::AddImage(panel, kHudPanel, ImageShape::RoundedRectangle, false);
    GameObject& icon = build::Rect(s, "ScoreIcon", &panel, {0, 0.5f}, {0, 0.5f}, kCentre, {80, 80}, {65, 0});
    build::AddImage(icon, kDiamondColor, ImageShape::Diamond, false);
    GameObject& score = build::Rect(s, "ScoreText", &panel, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {210, 110}, {120, 0});
    Text& scoreText = build::AddText(score, "0", 76);
    scoreText.alignment = TextAlign::Left;
    BuildRaceRibbon(ctx);
    BuildEdgeMarker(ctx, ctx.inGameView->GetComponentInChildren<RaceRibbon>()->player.marker);

    auto& hud = ctx.inGameView->AddComponent<InGameViewManager>();
    hud.scoreText = scoreText.SelfRef<Text>();
    hud.floatingCheeringText = CheeringTemplate();
    hud.cheerAt = {0, kPadBottom + kPadSize.y * 0.5f};
    hud.diamodTemplate = FlyingDiamondTemplate();
    hud.diamodTarget = icon.SelfRef();
    BuildRampCaption(ctx, hud);
}

/// One part of the guide hand: a rounded shape of `size` over an outline a few units larger, at
/// `offset` from the hand's fingertip (its pivot), turned by `turn` degrees.
GameObject& HandPart(Scene& s, GameObject& hand, const char* name, Vec2 size, Vec2 offset, float turn, Color fill) {
    constexpr Color kOutline{0.55f, 0.33f, 0.24f, 1};
    constexpr float kOutlineWidth = 7;
    GameObject& rim = build::Rect(s, "HandOutline", &hand, {0.5f, 1}, {0.5f, 1}, kCentre,
                                  size + Vec2{kOutlineWidth, kOutlineWidth} * 2, offset);
    rim.SetLocalEulerAngles({0, 0, turn});
    build::AddImage(rim, kOutline, ImageShape::RoundedRectangle, false);
    GameObject& part = build::Rect(s, name, &hand, {0.5f, 1}, {0.5f, 1}, kCentre, size, offset);
    part.SetLocalEulerAngles({0, 0, turn});
    build::AddImage(part, fill, ImageShape::RoundedRectangle, false);
    return part;
}

/// A pointing hand whose pivot is its fingertip: the index finger out, three fingers curled over the
/// palm, the thumb along its side and a sleeve, each part outlined, with a soft ring where the finger
/// presses. Drawn upright; the guide leans it in from below (FirstWordGuide::handLean).
GameObject& Hand(Scene& s, GameObject* parent) {
    constexpr Color kSkin{1.0f, 0.84f, 0.7f, 1};
    constexpr Color kKnuckle{0.96f, 0.77f, 0.63f, 1};
    constexpr Color kSleeve{0.25f, 0.45f, 0.95f, 1};
    GameObject& hand = build::Rect(s, "GuideHand", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {150, 250}, {0, 0});
    GameObject& ring = build::Rect(s, "Press", &hand, {0.5f, 1}, {0.5f, 1}, kCentre, {90, 90}, {0, 0});
    build::AddImage(ring, {1, 1, 1, 0.5f}, ImageShape::Circle, false);
    HandPart(s, hand, "Sleeve", {136, 44}, {38, -232}, 0, kSleeve);
    HandPart(s, hand, "Thumb", {38, 96}, {-22, -150}, -28, kSkin);
    HandPart(s, hand, "Palm", {124, 118}, {38, -160}, 0, kSkin);
    for (int k = 0; k < 3; ++k) HandPart(s, hand, "CurledFinger", {36, 52}, {float(24 + 36 * k), -104}, 0, kKnuckle);
    HandPart(s, hand, "Finger", {40, 128}, {0, -62}, 0, kSkin);  // its tip on the hand's pivot
    return hand;
}

/// The guide traces the level's first word, on Level 1 only; the idle hint sits where the current
/// word shows, which is empty while nobody types. Every level has both, so every level's scene
/// listens to the same events.
void BuildGuides(SceneContext& ctx) {
    Scene& s = ctx.scene;
    GameObject& hint =
        build::Rect(s, "IdleHint", ctx.inGameView, {0.5f, 0}, {0.5f, 0}, kCentre, {1000, 140}, {0, 1000});
    build::AddText(hint, "SPELL A WORD", 60, kCheeringColor);
    ctx.inGameView->AddComponent<IdleHint>().hint = hint.SelfRef();
    FirstWordGuide& guide = ctx.inGameView->AddComponent<FirstWordGuide>();
    guide.firstLevel = ctx.level.number == 1;
    // Made before the hand, so that it is drawn over the pad and under the hand.
    LineRenderer& trail = s.CreateObject("GuideTrail", ctx.inGameView).AddComponent<LineRenderer>();
    trail.startColor =
        trail.endColor = {PlayerController::kSelectedColor.r, PlayerController::kSelectedColor.g,
                          PlayerController::kSelectedColor.b, 0.8f};  // a finger's line, a little see-through
    guide.trail = trail.SelfRef<LineRenderer>();
    guide.hand = Hand(s, ctx.inGameView).SelfRef();
    guide.handLean = 60;
    for (GameObject* dot : ctx.padDots) guide.padDots.push_back(dot->SelfRef());
    // The first word the pad spells: a list may begin with an empty word or one the pad cannot spell.
    std::vector<std::string> words;
    LevelManager::SplitWords(ctx.level.words, words);
    const auto first = std::find_if(words.begin(), words.end(), [&](const std::string& w) {
        return !w.empty() && Spellable(ctx.level.pad.letters, w);
    });
    if (first != words.end()) guide.word = *first;
}

/// What the race teaches as it is played: the log the lose view's tip is worked out from, and the
/// caption, at the top of the free band under the ribbon, that says the runner waits while the player
/// spells the first time it does.
void BuildLessons(SceneContext& ctx) {
    Scene& s = ctx.scene;
    RaceLog& log = ctx.inGameView->AddComponent<RaceLog>();
    log.runner = ctx.playerRunner->SelfRef();
    log.rival = ctx.aiRunner->SelfRef();
    if (PlayerController* words = ctx.inGameView->GetComponentInChildren<PlayerController>())
        log.words = words->SelfRef<PlayerController>();
    GameObject& caption =
        build::Rect(s, "WaitCaption", ctx.inGameView, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, kLessonSize, {0, -kLessonDrop});
    build::AddImage(caption, kPanelShade, ImageShape::RoundedRectangle, false);
    Label(s, "WaitText", &caption, kCentre, kLessonSize, WaitCaption::kText, 60);
    WaitCaption& wait = ctx.inGameView->AddComponent<WaitCaption>();
    wait.caption = caption.SelfRef();
    wait.log = log.SelfRef<RaceLog>();
}

void BuildMainMenu(SceneContext& ctx) {
    Scene& s = ctx.scene;
    Backdrop(s, ctx.mainMenuView, {0, 0, 0, 0.35f});
    Text& caption = Label(s, "LevelCaption", ctx.mainMenuView, {0.5f, kMenuCaptionAt}, {900, 180}, "LEVEL 1", 130);
    // Over the word panel's place, clear of the pad on every screen.
    GameObject& tap = build::Rect(s, "TapHint", ctx.mainMenuView, {0.5f, 0}, {0.5f, 0}, kCentre, {900, 120},
                                  {0, kPadBottom + kPadSize.y + kTapHintLift});
    build::AddText(tap, "TAP TO START", 80);
    ctx.mainMenuView->AddComponent<MainMenuViewManager>().currentLevel = caption.SelfRef<Text>();
}

/// The race's stars, worked out at the win, and the win view's row of them under its title.
void BuildWinStars(SceneContext& ctx) {
    Scene& s = ctx.scene;
    RaceStars& race = ctx.uiManager->AddComponent<RaceStars>();
    race.level = ctx.level.id();
    race.need = ctx.level.stars;
    race.rival = ctx.aiRunner->SelfRef();
    race.rivalFinishZ = ctx.level.ai.finish;

    WinStars& view = ctx.winView->AddComponent<WinStars>();
    view.race = race.SelfRef<RaceStars>();
    view.audio = ctx.winView->AddComponent<AudioSource>().SelfRef<AudioSource>();
    view.popSound = ctx.sounds.diamond;
    const auto captions = WinStars::Captions(ctx.level.stars, static_cast<int>(ctx.level.player.diamonds.size()));
    for (size_t k = 0; k < view.stars.size(); ++k) {
        const bool middle = k == 1;  // the middle star stands a little larger and higher
        const float size = middle ? kWinStarSize * 1.2f : kWinStarSize;
        const Vec2 at{(float(k) - 1) * kWinStarGap, middle ? kWinStarSize * 0.15f : 0};
        GameObject& socket = build::Rect(s, "StarSocket", ctx.winView, {0.5f, kWinStarsAt}, {0.5f, kWinStarsAt},
                                         kCentre, {size, size}, at);
        build::AddImage(socket, WinStars::kSocketColor, ImageShape::Star, false);
        GameObject& star = build::Rect(s, "Star", &socket, kCentre, kCentre, kCentre, {size, size}, {0, 0});
        build::AddImage(star, WinStars::kLitColor, ImageShape::Star, false);
        view.stars[k] = star.SelfRef();
        GameObject& caption = build::Rect(s, "StarCaption", ctx.winView, {0.5f, kWinStarsAt}, {0.5f, kWinStarsAt},
                                          kCentre, {kWinStarGap + 60, 60}, {at.x, -kWinStarSize * 0.5f - 45});
        build::AddText(caption, captions[k], 38);
    }
}

void BuildWinView(SceneContext& ctx) {
    Scene& s = ctx.scene;
    Backdrop(s, ctx.winView, {0.1f, 0.4f, 0.2f, 0.85f});
    Label(s, "Title", ctx.winView, {0.5f, kWinTitleAt}, {1000, 160}, "LEVEL COMPLETE", 100);
    BuildWinStars(ctx);
    Text& margin = Label(s, "Margin", ctx.winView, {0.5f, 0.7f}, {1000, 120}, "", 70, kStoryColor);
    GameObject& icon =
        build::Rect(s, "BonusIcon", ctx.winView, {0.5f, 0.6f}, {0.5f, 0.6f}, kCentre, {100, 100}, {-130, 0});
    build::AddImage(icon, kDiamondColor, ImageShape::Diamond, false);
    GameObject& bonus =
        build::Rect(s, "BonusText", ctx.winView, {0.5f, 0.6f}, {0.5f, 0.6f}, {0, 0.5f}, {400, 140}, {-50, 0});
    Text& bonusText = build::AddText(bonus, "+0", 110);
    bonusText.alignment = TextAlign::Left;
    Text& total = Label(s, "Total", ctx.winView, {0.5f, 0.53f}, {1000, 110}, "", 64);
    // Two lines: how many of the level's bonus words are found, and those of the race.
    Text& bonusWords = Label(s, "BonusWords", ctx.winView, {0.5f, 0.46f}, {1040, 140}, "", 46, kBonusWordColor);
    Text& next = Label(s, "NextLevel", ctx.winView, {0.5f, 0.39f}, {1000, 120}, "", 70);

    auto& view = ctx.winView->AddComponent<WinViewManager>();
    view.bonusText = bonusText.SelfRef<Text>();
    auto& summary = ctx.winView->AddComponent<WinSummary>();
    summary.marginText = margin.SelfRef<Text>();
    summary.totalText = total.SelfRef<Text>();
    summary.nextText = next.SelfRef<Text>();
    summary.rival = ctx.aiRunner->SelfRef();
    summary.race = ctx.uiManager->Require<RaceStars>().SelfRef<RaceStars>();
    summary.rivalFinishZ = ctx.level.ai.finish;
    auto& found = ctx.winView->AddComponent<BonusWordsSummary>();
    found.caption = bonusWords.SelfRef<Text>();
    if (ctx.words) found.words = ctx.words->SelfRef<PlayerController>();
    ctx.nextControl = &RestartButton(s, ctx.winView, "NEXT", [v = view.SelfRef<WinViewManager>()] {
        if (WinViewManager* w = v.Get()) w->RestartGame();
    });
    // The kept run's two offers, shown by a platform that can race it or send it.
    const auto offer = [&](const char* name, const char* caption, float y) {
        GameObject* button = build::Button(s, name, ctx.winView, {0.5f, y}, kOfferSize, caption, 52, kButtonColor, {})
                                 .gameObject()
                                 .parent();
        button->SetActive(false);
        return button;
    };
    ctx.raceBestControl = offer("RaceBestButton", "RACE YOUR BEST", 0.19f);
    ctx.challengeControl = offer("ChallengeButton", "CHALLENGE A FRIEND", 0.115f);
    AddSaveRaceControl(ctx, ctx.winView, kResultSaveAt, kResultSaveSize, kPanelShade);
}

void BuildLoseView(SceneContext& ctx) {
    Scene& s = ctx.scene;
    Backdrop(s, ctx.loseView, {0.45f, 0.1f, 0.1f, 0.85f});
    Label(s, "Title", ctx.loseView, {0.5f, 0.76f}, {1000, 160}, "LEVEL FAILED", 100);
    auto& view = ctx.loseView->AddComponent<LoseViewManager>();
    view.reasonText = Label(s, "Reason", ctx.loseView, {0.5f, 0.66f}, {1040, 120}, "", 50).SelfRef<Text>();
    view.distanceText =
        Label(s, "Distance", ctx.loseView, {0.5f, 0.56f}, {1000, 120}, "", 60, kStoryColor).SelfRef<Text>();
    // The share of the way the runner made, from the start to the finish flag.
    GameObject& bar =
        build::Rect(s, "Progress", ctx.loseView, {0.5f, 0.49f}, {0.5f, 0.49f}, kCentre, {800, 56}, {0, 0});
    build::AddImage(bar, {0, 0, 0, 0.35f}, ImageShape::RoundedRectangle, false);
    Slider& progress = bar.AddComponent<Slider>();
    progress.fillColor = kPlayerColor;
    view.progress = progress.SelfRef<Slider>();
    view.startZ = ctx.playerRunner->Position().z;
    view.finishZ = ctx.level.player.finish;
    view.tipText = Label(s, "Tip", ctx.loseView, {0.5f, 0.4f}, {1040, 140}, "", 46).SelfRef<Text>();
    view.raceLog = ctx.inGameView->Require<RaceLog>().SelfRef<RaceLog>();
    ctx.restartControl = &RestartButton(s, ctx.loseView, "RESTART", [v = view.SelfRef<LoseViewManager>()] {
        if (LoseViewManager* l = v.Get()) l->RestartGame();
    });
    AddSaveRaceControl(ctx, ctx.loseView, kResultSaveAt, kResultSaveSize, kPanelShade);
}

/// The banner over the four views, in the free band between the HUD and the pad: under the menu's level
/// caption, over the runners' lanes, where nothing the player must read or press is.
void BuildBanner(SceneContext& ctx) {
    Scene& s = ctx.scene;
    GameObject& layer = build::Fill(s, "BannerLayer", ctx.canvas);
    GameObject& box =
        build::Rect(s, "Banner", &layer, {0.5f, kBannerAt}, {0.5f, kBannerAt}, kCentre, {980, 230}, {0, 0});
    build::AddImage(box, {0.04f, 0.05f, 0.14f, 0.85f}, ImageShape::RoundedRectangle, false);
    GameObject& line = build::Rect(s, "BannerText", &box, {0, 0}, {1, 1}, kCentre, {-60, -20}, {0, 0});
    Text& text = build::AddText(line, "", 44);  // three lines hold the longest sentence
    box.SetActive(false);
    Banner& banner = layer.AddComponent<Banner>();
    banner.box = box.SelfRef();
    banner.text = text.SelfRef<Text>();
    ctx.banner = &layer;
}

}  // namespace

void AddSaveRaceControl(SceneContext& ctx, GameObject* parent, Vec2 anchor, Vec2 size, Color color) {
    GameObject* button = build::Button(ctx.scene, "SaveRaceButton", parent, anchor, size, "SAVE RACE", 56, color, {})
                             .gameObject()
                             .parent();
    button->SetActive(false);
    ctx.saveRaceControls.push_back(button);
}

void BuildViews(SceneContext& ctx) {
    auto& ui = ctx.uiManager->AddComponent<UIManager>();
    ui.InGameView = ctx.inGameView->SelfRef();
    ui.MainMenuView = ctx.mainMenuView->SelfRef();
    ui.WinView = ctx.winView->SelfRef();
    ui.LoseView = ctx.loseView->SelfRef();

    BuildHud(ctx);
    BuildGuides(ctx);
    BuildLessons(ctx);
    BuildMainMenu(ctx);
    BuildWinView(ctx);
    BuildLoseView(ctx);
    BuildBanner(ctx);
}

}  // namespace game
