// The camera moves late in the frame, after the runner has made its step, so it aims at this frame's
// position. Until the level end it never touches the rotation.
#include "game/camera/FollowPlayer.h"

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "game/camera/Smoothing.h"
#include "game/core/Settings.h"

namespace game {

namespace {
constexpr double kLevelEndFramingDelay = 1;  // seconds after the finish line
}  // namespace

engine::Vec3 FollowPlayer::Smooth(engine::Vec3 source, engine::Vec3 target, float rate, float dt) {
    return smoothing::Towards(source, target, rate, dt);
}

float FollowPlayer::SmoothFloat(float source, float target, float rate, float dt) {
    return smoothing::Towards(source, target, rate, dt);
}

void FollowPlayer::Start() {
    if (engine::Camera* main = engine::Camera::Main(scene())) main->depthTextureMode = engine::DepthTextureMode::Depth;
}

void FollowPlayer::StartLevelEndHandler() { StartSequence(LevelEndHandler()); }

engine::Sequence FollowPlayer::LevelEndHandler() {
    co_await engine::Wait(kLevelEndFramingDelay);
    isLevelEnd = true;
}

void FollowPlayer::LateUpdate() {
    const float followedZ = player->Position().z;
    const float dt = static_cast<float>(scene().deltaTime());
    engine::GameObject& self = gameObject();
    // With reduced motion the level-end framing is a cut, not a sweep.
    const bool cut = isLevelEnd && GetSetting(Setting::ReducedMotion);
    if (isLevelEnd) {
        const engine::GameObject* focus = levelEndFocus.Get();
        targetPosition = {xZoomOffset, yZoomOffset, (focus ? focus->Position().z : followedZ) + zZoomOffset};
        self.SetEulerAngles(cut ? targetRotation : Smooth(self.EulerAngles(), targetRotation, smoothTime, dt));
    } else {
        targetPosition = {xOffset, yOffset, followedZ + zOffset};
    }
    self.SetPosition(cut ? targetPosition : Smooth(self.Position(), targetPosition, smoothTime, dt));
}

}  // namespace game
