// Box colliders ignore rotation, so turning a pickup never changes what it touches.
#include "game/runner/Spinner.h"

#include "engine/scene/object.h"
#include "engine/scene/scene.h"

#include <cmath>

namespace game {

void Spinner::Update() {
    engine::GameObject& o = gameObject();
    engine::Vec3 euler = o.localEulerAngles();
    euler.y += degreesPerSecond * static_cast<float>(scene().deltaTime());
    if (std::fabs(euler.y) >= 360.0f) euler.y = std::fmod(euler.y, 360.0f);  // only once a turn
    o.SetLocalEulerAngles(euler);
}

}  // namespace game
