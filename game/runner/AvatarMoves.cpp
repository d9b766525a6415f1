// The avatar's slide runs on its height only, so it keeps travelling with its runner meanwhile.
#include "game/runner/AvatarMoves.h"

#include "engine/scene/scene.h"
#include "engine/time/tween.h"
#include "game/core/Settings.h"

namespace game::runner {

namespace {
constexpr double kDropWait = 0.25;       // seconds after a drop before the avatar starts down
constexpr double kDropDuration = 0.2;    // seconds the way down takes
constexpr double kTrailBackAfter = 0.1;  // seconds into the way down when the trail comes back
constexpr double kConfettiLifetime = 3;  // seconds
const engine::Vec3 kConfettiOffset{0, 1, 1};

void SetTrail(const engine::Ref<engine::GameObject>& trail, bool on) {
    if (engine::GameObject* t = trail.Get()) t->SetActive(on);
}
}  // namespace

engine::Sequence SettleAfterDrop(engine::GameObject& avatar, engine::Ref<engine::GameObject> trail,
                                 float (*standHeight)()) {
    SetTrail(trail, false);
    co_await engine::Wait(kDropWait);
    engine::TweenSpec down;
    down.target = avatar.SelfRef();
    down.to = {0, standHeight(), 0};
    down.heightOnly = true;
    down.duration = kDropDuration;
    avatar.scene().tweens().Start(std::move(down));
    co_await engine::Wait(kTrailBackAfter);
    SetTrail(trail, true);
}

void BurstConfetti(const engine::GameObject& avatar, const engine::Prefab& confetti) {
    if (GetSetting(Setting::ReducedMotion)) return;
    engine::Scene& scene = avatar.scene();
    engine::GameObject& fx = scene.Instantiate(confetti);
    fx.SetPosition(avatar.Position() + kConfettiOffset);
    scene.Destroy(fx, kConfettiLifetime);
}

}  // namespace game::runner
