// Box colliders ignore rotation, so turning a pickup never changes what it touches.
#include "game/runner/Spinner.h"

#include "engine/scene/object.h"
#include "engine/scene/scene.h"

#include <cmath>

namespace game {

void Spinner::Update() {
    engine::GameObject& o = gameObject();
    const engine::Vec3 euler = o.localEulerAngles();
    float y = euler.y + degreesPerSecond * static_cast<float>(scene().deltaTime());
    if (std::fabs(y) >= 360.0f) y = std::fmod(y, 360.0f);  // only once a turn
    o.SetLocalEulerAngles({euler.x, y, euler.z});
}

}  // namespace game
