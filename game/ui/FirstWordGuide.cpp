// The tracing is the same slide a finger would make (the pad's own spelling gesture), replayed from
// the dots' current places every frame, so it follows the pad on any screen size.
#include "game/ui/FirstWordGuide.h"

#include "engine/scene/scene.h"
#include "game/core/EventManager.h"
#include "game/core/Progress.h"
#include "game/input/PadDots.h"

#include <cmath>

namespace game {

void FirstWordGuide::OnEnable() {
    EventManager::OnGameStart.Register<&FirstWordGuide::Begin>(this);
    EventManager::OnCheeringText.Register<&FirstWordGuide::End>(this);
    EventManager::OnLevelEnd.Register<&FirstWordGuide::End>(this);
    EventManager::OnLevelEndAI.Register<&FirstWordGuide::End>(this);
}

void FirstWordGuide::OnDisable() {
    EventManager::OnGameStart.Remove<&FirstWordGuide::Begin>(this);
    EventManager::OnCheeringText.Remove<&FirstWordGuide::End>(this);
    EventManager::OnLevelEnd.Remove<&FirstWordGuide::End>(this);
    EventManager::OnLevelEndAI.Remove<&FirstWordGuide::End>(this);
}

void FirstWordGuide::Start() {
    wanted_ = firstLevel && ReadProgress(kCurrentLevelKey, 1) == 1;
    hand->SetActive(false);
}

void FirstWordGuide::Begin() {
    if (!wanted_) return;
    showing_ = true;
    time_ = 0;
}

void FirstWordGuide::End() {
    wanted_ = showing_ = false;
    if (engine::GameObject* h = hand.Get()) h->SetActive(false);
}

bool FirstWordGuide::FingerAt(const engine::Scene& scene, const std::string& word, double t, engine::Vec2& out) {
    const auto steps = SpellGesture(VisibleLetterDots(scene), word, kSecondsPerLetter);
    if (!steps || steps->empty()) return false;
    const double period = steps->back().at + kRestSeconds;
    t = std::fmod(t, period);
    if (t > steps->back().at) return false;
    size_t i = 0;
    while (i + 1 < steps->size() && (*steps)[i + 1].at <= t) ++i;
    if (i + 1 == steps->size()) {
        out = steps->back().screen;
        return true;
    }
    const PointerStep& a = (*steps)[i];
    const PointerStep& b = (*steps)[i + 1];
    const float k = b.at > a.at ? static_cast<float>((t - a.at) / (b.at - a.at)) : 1.0f;
    out = a.screen + (b.screen - a.screen) * k;
    return true;
}

void FirstWordGuide::Update() {
    if (!showing_) return;
    time_ += scene().deltaTime();
    engine::Vec2 at;
    const bool tracing = FingerAt(scene(), word, time_, at);
    if (hand->activeSelf() != tracing) hand->SetActive(tracing);
    if (tracing) hand->SetPosition({at.x, at.y, 0});
}

}  // namespace game
