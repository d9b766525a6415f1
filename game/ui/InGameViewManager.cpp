// An arriving icon shows the count of its moment, not of its own diamond, so icons that land out of
// order never make the score step back. A lost level's diamonds are never written.
#include "game/ui/InGameViewManager.h"

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "game/core/GameManager.h"
#include "game/core/Progress.h"

namespace game {

namespace {
constexpr double kCheeringSeconds = 3;
constexpr double kFlightSeconds = 0.5;
}  // namespace

void InGameViewManager::Start() {
    leveldiamonds = 0;
    diamonds = ReadProgress(kDiamondsKey, 0);
    scoreText->text = std::to_string(diamonds);
}

void InGameViewManager::CheeringHandler() { Cheer(cheerAt); }

void InGameViewManager::Cheer(engine::Vec2 at) {
    if (!floatingCheeringText) return;
    // A new word's cheer replaces the last one at once instead of piling over it.
    if (engine::Text* last = cheeringPopup.Get()) scene().Destroy(last->gameObject());
    engine::GameObject& copy = scene().Instantiate(*floatingCheeringText, &gameObject());
    if (engine::RectTransform* rt = copy.GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition(at);
    cheeringPopup = copy.GetComponentRef<engine::Text>();
    cheeringPopup->text = popups[scene().random().Range(0, static_cast<int>(popups.size()))];
    scene().Destroy(copy, kCheeringSeconds);
}

void InGameViewManager::NewDiamondHandler(engine::Vec3 pos) {
    ++leveldiamonds;
    if (GameManager* game = GameManager::Instance()) game->bonuscoins = leveldiamonds;
    engine::GameObject& icon = scene().Instantiate(*diamodTemplate, &gameObject());
    icon.SetPosition(engine::Camera::Main(scene())->WorldToScreenPoint(pos));
    PlayDiamondAnimation(icon);
}

void InGameViewManager::LevelSuccessHandler() { SaveScore(); }

void InGameViewManager::SaveScore() {
    WriteProgress(kDiamondsKey, AddToCount(diamonds, leveldiamonds));
    SaveProgress();
}

void InGameViewManager::PlayDiamondAnimation(engine::GameObject& diamond) {
    engine::TweenSpec params;
    params.target = diamond.SelfRef();
    params.to = diamodTarget->Position();
    params.duration = kFlightSeconds;
    params.onComplete = [self = SelfRef<InGameViewManager>(), icon = diamond.SelfRef()] {
        InGameViewManager* hud = self.Get();
        if (!hud) return;
        hud->scoreText->text = std::to_string(AddToCount(hud->diamonds, hud->leveldiamonds));
        if (engine::GameObject* o = icon.Get()) hud->scene().Destroy(*o);
    };
    scene().tweens().Start(std::move(params));
}

}  // namespace game
