// Runs late in the frame, after the followed object has moved.
#include "game/camera/CameraFollow.h"

#include "engine/scene/scene.h"
#include "game/camera/Smoothing.h"

namespace game {

engine::Vec3 CameraFollow::Smooth(engine::Vec3 source, engine::Vec3 target, float rate, float dt) {
    return smoothing::Towards(source, target, rate, dt);
}

float CameraFollow::SmoothFloat(float source, float target, float rate, float dt) {
    return smoothing::Towards(source, target, rate, dt);
}

void CameraFollow::LateUpdate() {
    // Offset is added unrotated, so a turn of the followed object does not swing the target around
    // it.
    targetPosition = player->Position() + Offset;
    // At smoothTime 0.01 a frame of 1/60 s closes about 7% of the gap; 1 would never move.
    gameObject().SetPosition(
        Smooth(gameObject().Position(), targetPosition, smoothTime, static_cast<float>(scene().deltaTime())));
}

}  // namespace game
