// The main camera's follow: along the track only, then a wider framing of the level-end area.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/core/Subscriptions.h"

namespace game {

/// Late every frame, eases its object toward (xOffset, yOffset, followed z + zOffset): the x and the
/// height are absolute, only z follows. One second after OnLevelEnd it eases instead toward
/// (xZoomOffset, yZoomOffset, levelEndFocus z + zZoomOffset) and turns toward targetRotation, so the
/// level-end ramp and the bonus tiles come into view; with reduced motion it cuts to that framing.
class FollowPlayer : public engine::Component {
public:
    engine::Ref<engine::GameObject> player;  ///< the object followed (the player's runner)
    float smoothTime = 0.01f;                ///< share of the remaining gap still left after one second
    float xOffset = 0;                       ///< target world x
    float yOffset = 8;                       ///< target world height
    float zOffset = -5;                      ///< target z relative to the followed object's z
    engine::Vec3 targetPosition;
    float xZoomOffset = 8;   ///< level-end target world x
    float yZoomOffset = 10;  ///< level-end target world height
    float zZoomOffset = -5;  ///< level-end target z relative to levelEndFocus's z
    /// What the level-end framing keeps to (the ramp's start, which stays put while the runner runs
    /// on); none: the followed object.
    engine::Ref<engine::GameObject> levelEndFocus;
    engine::Vec3 targetRotation{50, -55, 0};  ///< level-end Euler angles, degrees
    bool isLevelEnd = false;                  ///< set one second after OnLevelEnd: the level-end framing applies

    [[nodiscard]] static engine::Vec3 Smooth(engine::Vec3 source, engine::Vec3 target, float rate, float dt);
    [[nodiscard]] static float SmoothFloat(float source, float target, float rate, float dt);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void StartLevelEndHandler();
    /// Waits one second, then sets isLevelEnd.
    engine::Sequence LevelEndHandler();

    /// What it listens to while enabled.
    Subscriptions subscriptions{this, Listens<On<EventManager::OnLevelEnd, &FollowPlayer::StartLevelEndHandler>>};
};

}  // namespace game
