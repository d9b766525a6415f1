// The player's avatar: stands on top of the stack, surfs with its trail, celebrates or is defeated.
#pragma once

#include "game/core/Subscriptions.h"
#include "game/runner/RunnerAvatar.h"

namespace game {

/// The player's avatar (see RunnerAvatar) travels with the runner, and this component sets only its
/// world height: c + 0.1 for a stack of c boxes. It reacts to bus events only.
class Player : public RunnerAvatar {
public:
    static constexpr float kStandOffset = 0.1f;  ///< above the stack's top face

    /// OnMovePlayerStack: onto the new top at once, then one hop.
    void MovePlayer();
    /// OnLevelEnd: the level-end sound and a confetti burst.
    void LevelEndHandler();

private:
    void SurfAnimaion();
    void IdleAnimaion();
    void Jump();
    void LevelFinished();
    void LevelFail();
    void StartMovePlayerDelay();
    /// After a drop: trail off, down to the new top from 0.25 s over 0.2 s, trail on at 0.35 s.
    engine::Sequence MovePlayerDelay();
    void SetTrail(bool on);
    [[nodiscard]] static float StandHeight();

    /// What it listens to while enabled.
    Subscriptions subscriptions{this, Listens<On<EventManager::OnMovePlayerStack, &Player::MovePlayer>,
                                              On<EventManager::OnLevelEnd, &Player::LevelEndHandler>,
                                              On<EventManager::OnLevelFinish, &Player::LevelFinished>,
                                              On<EventManager::OnLevelEndAI, &Player::LevelFail>,
                                              On<EventManager::OnBoxDropped, &Player::StartMovePlayerDelay>,
                                              On<EventManager::OnMovePlayer, &Player::SurfAnimaion>,
                                              On<EventManager::OnStopPlayer, &Player::IdleAnimaion>>};
};

}  // namespace game
