// A camera follow on all three axes at a fixed offset.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace game {

/// Late every frame, eases its object toward the followed object's position + Offset; never turns it.
class CameraFollow : public engine::Component {
public:
    engine::Ref<engine::GameObject> player;  ///< the object followed
    float smoothTime = 0.01f;                ///< share of the remaining gap still left after one second
    engine::Vec3 Offset;                     ///< target relative to the followed object
    engine::Vec3 targetPosition;

    [[nodiscard]] static engine::Vec3 Smooth(engine::Vec3 source, engine::Vec3 target, float rate, float dt);
    [[nodiscard]] static float SmoothFloat(float source, float target, float rate, float dt);

protected:
    void LateUpdate() override;
};

}  // namespace game
