// The player's avatar: stands on top of the stack, surfs with its trail, celebrates or is defeated.
#pragma once

#include "engine/core/ref.h"
#include "engine/render/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "game/core/Subscriptions.h"

namespace game {

/// Sits on the avatar's object beside its Animator; the avatar travels with the runner and this
/// component sets only its world height: c + 0.1 for a stack of c boxes. It reacts to bus events only.
class Player : public engine::Component {
public:
    static constexpr float kStandOffset = 0.1f;  ///< above the stack's top face

    engine::PrefabRef confettiRainFX;        ///< copied at the finish line and at the win, gone after 3 s
    engine::Ref<engine::GameObject> trailFX;  ///< active while the avatar surfs
    engine::Ref<engine::Animator> anim;       ///< taken at start from the same object
    bool isLevelEnd = false;
    bool isFalling = false;  ///< nothing sets it
    bool isLevelFinished = false;

    /// OnMovePlayerStack: onto the new top at once, then one hop.
    void MovePlayer();
    /// OnLevelEnd: the level-end sound and a confetti burst.
    void LevelEndHandler();

protected:
    void Start() override;

private:
    void SurfAnimaion();
    void IdleAnimaion();
    void Jump();
    void LevelFinished();
    void LevelFail();
    void StartMovePlayerDelay();
    /// After a drop: trail off, down to the new top from 0.25 s over 0.2 s, trail on at 0.35 s.
    engine::Sequence MovePlayerDelay();
    void Confetti();
    void SetTrail(bool on);
    [[nodiscard]] static float StandHeight();

    /// What it listens to while enabled.
    Subscriptions subscriptions{this, Listens<
        On<EventManager::OnMovePlayerStack, &Player::MovePlayer>,
        On<EventManager::OnLevelEnd, &Player::LevelEndHandler>,
        On<EventManager::OnLevelFinish, &Player::LevelFinished>,
        On<EventManager::OnLevelEndAI, &Player::LevelFail>,
        On<EventManager::OnBoxDropped, &Player::StartMovePlayerDelay>,
        On<EventManager::OnMovePlayer, &Player::SurfAnimaion>,
        On<EventManager::OnStopPlayer, &Player::IdleAnimaion>>};
};

}  // namespace game
