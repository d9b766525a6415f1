// The contents of the four views, laid out on the 1080 × 1920 portrait canvas, and the UIManager that
// switches them. The pad already sits at the bottom of the in-game view; the HUD keeps to the top.
//
// Each full-screen view but the in-game one has a backdrop that takes hits, so a tap on the menu, win or
// lose view never reaches the pad drawn under it.
#include "engine/scene/prefab.h"
#include "game/level/Build.h"
#include "game/level/SceneContext.h"
#include "game/ui/ButtonAction.h"
#include "game/ui/InGameViewManager.h"
#include "game/ui/LoseViewManager.h"
#include "game/ui/MainMenuViewManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinViewManager.h"

#include <functional>
#include <memory>

namespace game {

using namespace engine;

namespace {

constexpr Color kDiamondColor{0.3f, 0.85f, 1.0f, 1};
constexpr Color kCheeringColor{1.0f, 0.85f, 0.2f, 1};
constexpr Color kButtonColor{1.0f, 0.6f, 0.15f, 1};
constexpr Vec2 kCentre{0.5f, 0.5f};

/// A text label centred on a point of its parent given as a fraction of the parent's size.
Text& Label(Scene& scene, std::string name, GameObject* parent, Vec2 anchor, Vec2 size, std::string text, float fontSize,
            Color color = Color::White()) {
    return build::AddText(build::Rect(scene, std::move(name), parent, anchor, anchor, kCentre, size, {0, 0}), std::move(text),
                          fontSize, color);
}

void Backdrop(Scene& scene, GameObject* view, Color color) {
    build::AddImage(build::Fill(scene, "Backdrop", view), color, ImageShape::Rectangle, true);
}

/// The control the bot and the player press to go on: a coloured button with a caption.
void RestartButton(Scene& scene, GameObject* view, std::string caption, std::function<void()> action) {
    GameObject& button = build::Rect(scene, "RestartButton", view, {0.5f, 0.28f}, {0.5f, 0.28f}, kCentre, {560, 170}, {0, 0});
    build::AddImage(button, kButtonColor, ImageShape::RoundedRectangle, true);
    button.AddComponent<ButtonAction>().onClick = std::move(action);
    Label(scene, "Caption", &button, kCentre, {560, 170}, std::move(caption), 90);
}

/// Templates are built as roots and then parented keeping their local values, so they are placed
/// from the centre of the HUD.
PrefabRef CheeringTemplate() {
    return std::make_shared<const Prefab>(Prefab{"CheeringText", [](GameObject& root) {
        root.AddComponent<RectTransform>().Place(kCentre, kCentre, kCentre, {900, 160}, {0, 260});
        build::AddText(root, "", 110, kCheeringColor);
    }});
}

PrefabRef FlyingDiamondTemplate() {
    return std::make_shared<const Prefab>(Prefab{"FlyingDiamond", [](GameObject& root) {
        root.AddComponent<RectTransform>().Place(kCentre, kCentre, kCentre, {70, 70}, {0, 0});
        build::AddImage(root, kDiamondColor, ImageShape::Diamond, false);
    }});
}

void BuildHud(SceneContext& ctx) {
    Scene& s = ctx.scene;
    GameObject& panel = build::Rect(s, "ScorePanel", ctx.inGameView, {1, 1}, {1, 1}, {1, 1}, {340, 120}, {-40, -70});
    build::AddImage(panel, {0, 0, 0, 0.35f}, ImageShape::RoundedRectangle, false);
    GameObject& icon = build::Rect(s, "ScoreIcon", &panel, {0, 0.5f}, {0, 0.5f}, kCentre, {80, 80}, {65, 0});
    build::AddImage(icon, kDiamondColor, ImageShape::Diamond, false);
    GameObject& score = build::Rect(s, "ScoreText", &panel, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {210, 110}, {120, 0});
    Text& scoreText = build::AddText(score, "0", 76);
    scoreText.alignment = TextAlign::Left;

    auto& hud = ctx.inGameView->AddComponent<InGameViewManager>();
    hud.scoreText = scoreText.SelfRef<Text>();
    hud.floatingCheeringText = CheeringTemplate();
    hud.diamodTemplate = FlyingDiamondTemplate();
    hud.diamodTarget = icon.SelfRef();
}

void BuildMainMenu(SceneContext& ctx) {
    Scene& s = ctx.scene;
    Backdrop(s, ctx.mainMenuView, {0, 0, 0, 0.35f});
    Text& caption = Label(s, "LevelCaption", ctx.mainMenuView, {0.5f, 0.74f}, {900, 180}, "LEVEL 1", 130);
    Label(s, "TapHint", ctx.mainMenuView, {0.5f, 0.5f}, {900, 120}, "TAP TO START", 80);
    ctx.mainMenuView->AddComponent<MainMenuViewManager>().currentLevel = caption.SelfRef<Text>();
}

void BuildWinView(SceneContext& ctx) {
    Scene& s = ctx.scene;
    Backdrop(s, ctx.winView, {0.1f, 0.4f, 0.2f, 0.85f});
    Label(s, "Title", ctx.winView, {0.5f, 0.72f}, {1000, 180}, "LEVEL COMPLETE", 110);
    GameObject& icon = build::Rect(s, "BonusIcon", ctx.winView, {0.5f, 0.55f}, {0.5f, 0.55f}, kCentre, {100, 100}, {-130, 0});
    build::AddImage(icon, kDiamondColor, ImageShape::Diamond, false);
    GameObject& bonus = build::Rect(s, "BonusText", ctx.winView, {0.5f, 0.55f}, {0.5f, 0.55f}, {0, 0.5f}, {400, 140}, {-50, 0});
    Text& bonusText = build::AddText(bonus, "+0", 110);
    bonusText.alignment = TextAlign::Left;

    auto& view = ctx.winView->AddComponent<WinViewManager>();
    view.bonusText = bonusText.SelfRef<Text>();
    RestartButton(s, ctx.winView, "NEXT", [v = view.SelfRef<WinViewManager>()] {
        if (WinViewManager* w = v.Get()) w->RestartGame();
    });
}

void BuildLoseView(SceneContext& ctx) {
    Scene& s = ctx.scene;
    Backdrop(s, ctx.loseView, {0.45f, 0.1f, 0.1f, 0.85f});
    Label(s, "Title", ctx.loseView, {0.5f, 0.65f}, {1000, 180}, "LEVEL FAILED", 110);
    auto& view = ctx.loseView->AddComponent<LoseViewManager>();
    RestartButton(s, ctx.loseView, "RESTART", [v = view.SelfRef<LoseViewManager>()] {
        if (LoseViewManager* l = v.Get()) l->RestartGame();
    });
}

}  // namespace

void BuildViews(SceneContext& ctx) {
    auto& ui = ctx.uiManager->AddComponent<UIManager>();
    ui.InGameView = ctx.inGameView->SelfRef();
    ui.MainMenuView = ctx.mainMenuView->SelfRef();
    ui.WinView = ctx.winView->SelfRef();
    ui.LoseView = ctx.loseView->SelfRef();

    BuildHud(ctx);
    BuildMainMenu(ctx);
    BuildWinView(ctx);
    BuildLoseView(ctx);
}

}  // namespace game
