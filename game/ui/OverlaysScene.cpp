// The pause button, the pause overlay and the settings panel, laid out on the 1080 × 1920 canvas.
// The overlays are the canvas's last children, so they draw over every view and take the presses
// there; each has a backdrop that takes hits, so nothing under an open overlay can be touched.
#include "game/core/ButtonAction.h"
#include "game/core/Settings.h"
#include "game/level/Build.h"
#include "game/level/SceneContext.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/SettingSwitch.h"
#include "game/ui/SettingsPanel.h"

#include <functional>

namespace game {

using namespace engine;

namespace {

constexpr Color kButtonColor{0.25f, 0.45f, 0.95f, 1};
constexpr Color kPauseShade{0.03f, 0.04f, 0.12f, 0.92f};  // the stopped race shows dimly through
constexpr Color kSettingsShade{0.03f, 0.04f, 0.12f, 1};   // whole: it may open over the pause overlay
constexpr Vec2 kWideButton{940, 140};
constexpr float kPauseSize = 132;  // 48 CSS px on a 390-wide phone: above the 44 px a finger needs
constexpr float kCaptionSize = 52;
constexpr float kSwitchCaptionSize = 50;  ///< "COLOUR-BLIND PALETTE" beside its switch on one line
constexpr Vec2 kTrackSize{150, 80}, kKnobSize{64, 64};
constexpr float kRowInset = 40, kCaptionGap = 20, kKnobInset = 8;
// The menu's settings button: a gear in the top right corner, under the race ribbon and clear of the
// pad; 150 units are 54 CSS px on a 390-wide phone.
constexpr float kGearSize = 150, kGearInset = 40, kGearDrop = 300;

/// A full-screen layer under the canvas with a backdrop that takes hits and a title near the top.
GameObject& Layer(Scene& scene, const char* name, GameObject* canvas, const char* title, Color shade) {
    GameObject& layer = build::Fill(scene, name, canvas);
    build::AddImage(build::Fill(scene, "Backdrop", &layer), shade, ImageShape::Rectangle, true);
    build::AddText(build::Rect(scene, "Title", &layer, {0.5f, 0.85f}, {0.5f, 0.85f}, {0.5f, 0.5f}, {1000, 180}, {0, 0}),
                   title, 110);
    return layer;
}

/// A wide button of a layer at height `y` (a fraction of the screen) that calls `action` on the
/// component `target` while it lives.
template <class T>
Text& LayerButton(Scene& scene, const char* name, GameObject& layer, float y, std::string caption, Ref<T> target,
                  void (T::*action)()) {
    return build::Button(scene, name, &layer, {0.5f, y}, kWideButton, std::move(caption), kCaptionSize, kButtonColor,
                         [target, action] {
                             if (T* t = target.Get()) (t->*action)();
                         });
}

/// A wide row of a layer at height `y` that shows `setting` as a switch, its caption read from the
/// left and the switch at the right end; a press anywhere on the row runs `action`.
SettingSwitch SwitchRow(Scene& scene, std::string name, GameObject& layer, float y, Setting setting,
                        std::function<void()> action) {
    Text& caption = build::Button(scene, std::move(name), &layer, {0.5f, y}, kWideButton, InfoOf(setting).caption,
                                  kSwitchCaptionSize, kButtonColor, std::move(action));
    caption.alignment = TextAlign::Left;
    GameObject& row = *caption.gameObject().parent();
    caption.gameObject().Require<RectTransform>().Place(
        {0, 0}, {1, 1}, {0, 0.5f}, {-(2 * kRowInset + kCaptionGap + kTrackSize.x), 0}, {kRowInset, 0});
    GameObject& track = build::Rect(scene, "Track", &row, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, kTrackSize, {-kRowInset, 0});
    SettingSwitch look{
        setting,
        build::AddImage(track, SettingSwitch::kOffColor, ImageShape::RoundedRectangle, false).SelfRef<Image>(),
        {}};
    GameObject& knob = build::Rect(scene, "Knob", &track, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, kKnobSize, {kKnobInset, 0});
    build::AddImage(knob, Color::White(), ImageShape::Circle, false);
    look.knob = knob.GetComponentRef<RectTransform>();
    look.Show();
    return look;
}

SettingsPanel& BuildSettingsPanel(Scene& scene, GameObject* canvas) {
    GameObject& layer = Layer(scene, "SettingsPanel", canvas, "SETTINGS", kSettingsShade);
    SettingsPanel& panel = layer.AddComponent<SettingsPanel>();
    const Ref<SettingsPanel> self = panel.SelfRef<SettingsPanel>();
    float y = 0.7f;
    for (const SettingInfo& info : kSettings) {
        panel.switches.push_back(
            SwitchRow(scene, std::string("Switch_") + info.key, layer, y, info.setting, [self, s = info.setting] {
                if (SettingsPanel* p = self.Get()) p->Flip(s);
            }));
        y -= 0.1f;
    }
    LayerButton(scene, "CloseButton", layer, 0.12f, "CLOSE", self, &SettingsPanel::Close);
    layer.SetActive(false);
    return panel;
}

/// A round button with a gear drawn on it: six teeth (three crossed bars) round a ring.
void GearButton(Scene& scene, GameObject* parent, std::function<void()> action) {
    GameObject& gear = build::Rect(scene, "GearButton", parent, {1, 1}, {1, 1}, {1, 1}, {kGearSize, kGearSize},
                                   {-kGearInset, -kGearDrop});
    build::AddImage(gear, kButtonColor, ImageShape::Circle, true);
    gear.AddComponent<ButtonAction>().onClick = std::move(action);
    for (const float angle : {0.0f, 60.0f, 120.0f}) {
        GameObject& bar = build::Rect(scene, "Teeth", &gear, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                      {kGearSize * 0.74f, kGearSize * 0.18f}, {0, 0});
        bar.SetLocalEulerAngles({0, 0, angle});
        build::AddImage(bar, Color::White(), ImageShape::RoundedRectangle, false);
    }
    GameObject& ring = build::Rect(scene, "Ring", &gear, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {kGearSize * 0.56f, kGearSize * 0.56f}, {0, 0});
    build::AddImage(ring, Color::White(), ImageShape::Circle, false);
    GameObject& hole = build::Rect(scene, "Hole", &gear, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {kGearSize * 0.24f, kGearSize * 0.24f}, {0, 0});
    build::AddImage(hole, kButtonColor, ImageShape::Circle, false);
}

}  // namespace

void BuildOverlays(SceneContext& ctx) {
    Scene& s = ctx.scene;
    GameObject& overlays = build::Fill(s, "Overlays", ctx.canvas);
    PauseMenu& menu = overlays.AddComponent<PauseMenu>();
    const Ref<PauseMenu> self = menu.SelfRef<PauseMenu>();

    // At the top, between the level number and the score, above the race ribbon.
    Text& pauseCaption =
        build::Button(s, "PauseButton", ctx.inGameView, {0.5f, 1}, {kPauseSize, kPauseSize}, "II", 64, kButtonColor,
                      [self] {
                          if (PauseMenu* m = self.Get()) m->Pause();
                      },
                      {0, -130});
    GameObject* pauseButton = pauseCaption.gameObject().parent();
    pauseButton->SetActive(false);
    menu.pauseButton = pauseButton->SelfRef();

    GameObject& overlay = Layer(s, "PauseOverlay", &overlays, "PAUSED", kPauseShade);
    LayerButton(s, "ResumeButton", overlay, 0.62f, "RESUME", self, &PauseMenu::Resume);
    LayerButton(s, "RestartLevelButton", overlay, 0.5f, "RESTART LEVEL", self, &PauseMenu::RestartLevel);
    menu.soundSwitch = SwitchRow(s, "SoundButton", overlay, 0.38f, Setting::Sound, [self] {
        if (PauseMenu* m = self.Get()) m->ToggleSound();
    });
    LayerButton(s, "SettingsButton", overlay, 0.26f, "SETTINGS", self, &PauseMenu::OpenSettings);
    AddSaveRaceControl(ctx, &overlay, {0.5f, 0.14f}, kWideButton, kButtonColor);  // the record of the race so far
    overlay.SetActive(false);
    menu.overlay = overlay.SelfRef();

    SettingsPanel& settings = BuildSettingsPanel(s, &overlays);
    menu.settings = settings.SelfRef<SettingsPanel>();
    // A touch screen's "SAVE RACE", between the switches and CLOSE.
    settings.saveRace = build::Button(s, "SaveRaceButton", &settings.gameObject(), {0.5f, 0.205f}, kWideButton,
                                      "SAVE RACE", kCaptionSize, kButtonColor, {})
                            .gameObject()
                            .parent()
                            ->SelfRef();
    settings.saveRace->SetActive(false);
    ctx.settingsSaveRace = settings.saveRace.Get();
    // The overlay under the panel shows the sound as the panel left it.
    settings.onChange = [self] {
        if (PauseMenu* m = self.Get()) m->soundSwitch.Show();
    };
    GearButton(s, ctx.mainMenuView, [p = menu.settings] {
        if (SettingsPanel* panel = p.Get()) panel->Open();
    });
}

}  // namespace game
