// The pulse is a gentle swell of the hint's scale; its layout never changes.
#include "game/ui/IdleHint.h"

#include "engine/scene/scene.h"

#include <cmath>
#include <numbers>

namespace game {

namespace {
constexpr float kPulseGrowth = 0.08f;  ///< the scale swells to 1 + this
}  // namespace

void IdleHint::Start() { hint->SetActive(false); }

void IdleHint::Begin() {
    racing_ = true;
    idle_ = 0;
}

void IdleHint::Touched() {
    idle_ = 0;
    if (engine::GameObject* h = hint.Get()) h->SetActive(false);
}

void IdleHint::End() {
    racing_ = false;
    Touched();
}

void IdleHint::Update() {
    if (!racing_) return;
    idle_ += scene().deltaTime();
    if (idle_ < kIdleSeconds) return;
    if (!hint->activeSelf()) hint->SetActive(true);
    const double phase = (idle_ - kIdleSeconds) * kPulsesPerSecond * 2 * std::numbers::pi;
    const float s = 1 + kPulseGrowth * static_cast<float>(0.5 - 0.5 * std::cos(phase));
    hint->SetLocalScale({s, s, 1});
}

}  // namespace game
