// The pause button, the pause overlay and the settings panel, laid out on the 1080 × 1920 canvas.
// The overlays are the canvas's last children, so they draw over every view and take the presses
// there; each has a backdrop that takes hits, so nothing under an open overlay can be touched.
#include "game/core/Settings.h"
#include "game/level/Build.h"
#include "game/level/SceneContext.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/SettingsPanel.h"

#include <functional>

namespace game {

using namespace engine;

namespace {

constexpr Color kButtonColor{0.25f, 0.45f, 0.95f, 1};
constexpr Color kBackdropColor{0.03f, 0.04f, 0.12f, 0.92f};
constexpr Vec2 kWideButton{860, 140};
constexpr float kCaptionSize = 52;

/// A full-screen layer under the canvas with a backdrop that takes hits and a title near the top.
GameObject& Layer(Scene& scene, const char* name, GameObject* canvas, const char* title) {
    GameObject& layer = build::Fill(scene, name, canvas);
    build::AddImage(build::Fill(scene, "Backdrop", &layer), kBackdropColor, ImageShape::Rectangle, true);
    build::AddText(build::Rect(scene, "Title", &layer, {0.5f, 0.85f}, {0.5f, 0.85f}, {0.5f, 0.5f}, {1000, 180}, {0, 0}), title, 110);
    return layer;
}

/// A wide button of a layer at height `y` (a fraction of the screen) that calls `action` on the
/// component `target` while it lives.
template <class T>
Text& LayerButton(Scene& scene, const char* name, GameObject& layer, float y, std::string caption, Ref<T> target, void (T::*action)()) {
    return build::Button(scene, name, &layer, {0.5f, y}, kWideButton, std::move(caption), kCaptionSize, kButtonColor, [target, action] {
        if (T* t = target.Get()) (t->*action)();
    });
}

SettingsPanel& BuildSettingsPanel(Scene& scene, GameObject* canvas) {
    GameObject& layer = Layer(scene, "SettingsPanel", canvas, "SETTINGS");
    SettingsPanel& panel = layer.AddComponent<SettingsPanel>();
    const Ref<SettingsPanel> self = panel.SelfRef<SettingsPanel>();
    float y = 0.7f;
    for (const SettingInfo& info : kSettings) {
        Text& caption = build::Button(scene, std::string("Switch_") + info.key, &layer, {0.5f, y}, kWideButton, info.caption, kCaptionSize,
                                      kButtonColor, [self, s = info.setting] {
                                          if (SettingsPanel* p = self.Get()) p->Flip(s);
                                      });
        panel.switches.emplace_back(info.setting, caption.SelfRef<Text>());
        y -= 0.1f;
    }
    LayerButton(scene, "CloseButton", layer, 0.15f, "CLOSE", self, &SettingsPanel::Close);
    layer.SetActive(false);
    return panel;
}

}  // namespace

void BuildOverlays(SceneContext& ctx) {
    Scene& s = ctx.scene;
    GameObject& overlays = build::Fill(s, "Overlays", ctx.canvas);
    PauseMenu& menu = overlays.AddComponent<PauseMenu>();
    const Ref<PauseMenu> self = menu.SelfRef<PauseMenu>();

    // At the top, between the level number and the score, above the race ribbon.
    Text& pauseCaption = build::Button(s, "PauseButton", ctx.inGameView, {0.5f, 1}, {120, 120}, "II", 64, kButtonColor,
                                       [self] {
                                           if (PauseMenu* m = self.Get()) m->Pause();
                                       },
                                       {0, -130});
    GameObject* pauseButton = pauseCaption.gameObject().parent();
    pauseButton->SetActive(false);
    menu.pauseButton = pauseButton->SelfRef();

    GameObject& overlay = Layer(s, "PauseOverlay", &overlays, "PAUSED");
    LayerButton(s, "ResumeButton", overlay, 0.62f, "RESUME", self, &PauseMenu::Resume);
    LayerButton(s, "RestartLevelButton", overlay, 0.5f, "RESTART LEVEL", self, &PauseMenu::RestartLevel);
    menu.soundCaption = LayerButton(s, "SoundButton", overlay, 0.38f, "SOUND: ON", self, &PauseMenu::ToggleSound).SelfRef<Text>();
    LayerButton(s, "SettingsButton", overlay, 0.26f, "SETTINGS", self, &PauseMenu::OpenSettings);
    overlay.SetActive(false);
    menu.overlay = overlay.SelfRef();

    SettingsPanel& settings = BuildSettingsPanel(s, &overlays);
    menu.settings = settings.SelfRef<SettingsPanel>();
    build::Button(s, "MenuSettingsButton", ctx.mainMenuView, {0.5f, 0.14f}, {560, 150}, "SETTINGS", 64, kButtonColor,
                  [p = menu.settings] {
                      if (SettingsPanel* panel = p.Get()) panel->Open();
                  });
}

}  // namespace game
