// Box colliders ignore rotation, so turning a pickup never changes what it touches.
#include "game/runner/Spinner.h"

#include "engine/scene/object.h"
#include "engine/scene/scene.h"

#include <cmath>

namespace game {

void Spinner::Update() {
    float& yaw = gameObject().localEulerAngles.y;
    yaw = std::fmod(yaw + degreesPerSecond * static_cast<float>(scene().deltaTime()), 360.0f);
}

}  // namespace game
