// The player's runner: rides forward on its stack, pays obstacles in boxes, and ends the player's level.
#pragma once

#include "game/core/Subscriptions.h"
#include "game/runner/RunnerBody.h"

namespace game {

/// Sits on the runner's object beside the Character marker (see RunnerBody); the stack's boxes are
/// its object's children.
///
/// Every frame while MOVING and the game is not over, it looks 0.7 ahead at height 0.5. An obstacle
/// asking for n boxes lets a stack of more than n pass, dropping its n newest (lowest) boxes; a
/// smaller stack stops the runner (IDLE) before the finish line, and afterwards ends the run: the
/// level is won if a bonus tile lies below. An object tagged "FINISH" ahead after the finish line
/// ends the run the same way, but the runner keeps moving when no bonus tile lies below.
class CharacterController : public RunnerBody {
public:
    CharacterController() : RunnerBody(4) {}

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
    /// Waits in front of the wall (IDLE) until a word lifts the stack.
    void Blocked() override;
    /// OnBoxDropped.
    void WallPaid() override;
    /// Wins the level when a bonus tile lies below the runner (the next level stored and saved,
    /// OnLevelFinish, OnLevelSuccess); otherwise nothing.
    void FinishBonus() override;

    /// What it listens to while enabled.
    Subscriptions subscriptions{this, Listens<On<EventManager::OnLevelEndFall, &RunnerBody::Fall>,
                                              On<EventManager::OnMovePlayer, &CharacterController::CharacterStart>,
                                              On<EventManager::OnLevelEnd, &CharacterController::LevelEndHandler>,
                                              On<EventManager::OnLevelEndAI, &CharacterController::LevelFail>,
                                              On<EventManager::OnStopPlayer, &CharacterController::CharacterStop>>};
};

}  // namespace game
