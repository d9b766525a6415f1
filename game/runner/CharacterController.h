// The player's runner: rides forward on its stack, pays obstacles in boxes, and ends the player's level.
#pragma once

#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "game/core/Subscriptions.h"
#include "game/runner/RunnerMotion.h"

#include <cstdint>

namespace game {

/// Sits on the runner's object beside the Character marker, a Rigidbody and a BoxCollider; the
/// stack's boxes are its object's children.
///
/// Every frame while MOVING and the game is not over, it looks 0.7 ahead at height 0.5. An obstacle
/// asking for n boxes lets a stack of more than n pass, dropping its n newest (lowest) boxes; a
/// smaller stack stops the runner (IDLE) before the finish line, and afterwards ends the run: the
/// level is won if a bonus tile lies below. An object tagged "FINISH" ahead after the finish line
/// ends the run the same way, but the runner keeps moving when no bonus tile lies below.
class CharacterController : public engine::Component {
public:
    enum class State { IDLE = 0, MOVING = 1, WIN = 2, LOSE = 3 };

    static constexpr float kRayHeight = runner::kRayHeight;      ///< world height of both rays' origin
    static constexpr float kRayDistance = runner::kRayDistance;  ///< reach of the forward and the downward ray

    float _moveSpeed = 4;  ///< world units per second along +z
    bool _isSurfing = false;
    bool isFalling = false;  ///< handed to physics by Fall
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::BoxCollider> collider;
    bool isLevelEnd = false;     ///< the finish line has been crossed
    bool isLevelFinish = false;  ///< the level has been won: the runner never moves again
    int32_t currentLevel = 0;    ///< the stored level number, read at start
    State currentState = State::IDLE;

    [[nodiscard]] bool IsSurfing() const { return _isSurfing; }
    /// The same flag as IsSurfing: the runner keeps no separate moving flag.
    [[nodiscard]] bool IsMoving() const { return _isSurfing; }

    /// One frame's forward step, by setting the position.
    void Surf();
    /// OnLevelEndFall: hands the runner to physics.
    void Fall();
    /// OnLevelEnd: the finish line has been crossed.
    void LevelEndHandler();
    /// OnMovePlayer.
    void CharacterStart();
    /// OnStopPlayer.
    void CharacterStop();
    /// OnLevelEndAI: the AI finished first; stops the runner, raises OnLevelFail, ends the game.
    void LevelFail();

protected:
    void Start() override;
    void Update() override;

private:
    void Move();
    /// Wins the level when a bonus tile lies below the runner; otherwise nothing.
    void FinishBonus();

    /// What it listens to while enabled.
    Subscriptions subscriptions{this, Listens<
        On<EventManager::OnLevelEndFall, &CharacterController::Fall>,
        On<EventManager::OnMovePlayer, &CharacterController::CharacterStart>,
        On<EventManager::OnLevelEnd, &CharacterController::LevelEndHandler>,
        On<EventManager::OnLevelEndAI, &CharacterController::LevelFail>,
        On<EventManager::OnStopPlayer, &CharacterController::CharacterStop>>};
};

}  // namespace game
