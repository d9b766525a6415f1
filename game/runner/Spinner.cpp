// Box colliders ignore rotation, so turning a pickup never changes what it touches.
#include "game/runner/Spinner.h"

#include "engine/scene/object.h"
#include "engine/scene/scene.h"

#include <cmath>

namespace game {

void Spinner::Update() {
    engine::GameObject& o = gameObject();
    engine::Vec3 euler = o.localEulerAngles();
    euler.y = std::fmod(euler.y + degreesPerSecond * static_cast<float>(scene().deltaTime()), 360.0f);
    o.SetLocalEulerAngles(euler);
}

}  // namespace game
