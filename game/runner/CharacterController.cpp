// The runner's frame step and the two ways its level ends.
#include "game/runner/CharacterController.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/Progress.h"
#include "game/runner/Box.h"
#include "game/runner/RunnerMotion.h"
#include "game/runner/StackManager.h"

#include <algorithm>

namespace game {

// Steps the player's runner each frame and switches its state as the level goes on. Update hands
// the stack's boxes to Ride only while the state is MOVING, which CharacterStart sets and
// CharacterStop and Blocked take away. The level ends either in FinishBonus, which stores the
// progress and announces the win, or in LevelFail.
void CharacterController::Start() {
    TakeBodies();
    currentLevel = ReadProgress(kCurrentLevelKey, 1);
}

void CharacterController::Update() {
    const GameManager* game = GameManager::Instance();
    if (!game || game->isGameOver || currentState != State::MOVING) return;
    if (const StackManager* stack = StackManager::Instance()) Ride(stack->boxList);
}

// Unlike CharacterStop, this leaves _isSurfing as it was.
void CharacterController::Blocked() { currentState = State::IDLE; }

void CharacterController::WallPaid() { EventManager::OnBoxDropped.Raise(); }

void CharacterController::FinishBonus() {
    if (!runner::BonusBelow(gameObject())) return;
    // Winning level 2 with 5 already stored makes currentLevel 3, and max(3, 5) keeps 5 in the
    // store.
    currentLevel = AddToCount(currentLevel, 1);
    // Winning an earlier level again (a chosen one) never takes the stored progress back.
    WriteProgress(kCurrentLevelKey, std::max(currentLevel, ReadStoredProgress(kCurrentLevelKey, 1)));
    // Saved before the events go out, so their listeners run with the new progress already
    // written.
    SaveProgress();
    EventManager::OnLevelFinish.Raise();
    EventManager::OnLevelSuccess.Raise();
    isLevelFinish = true;
}

void CharacterController::CharacterStart() {
    currentState = State::MOVING;
    _isSurfing = true;
}

void CharacterController::CharacterStop() {
    currentState = State::IDLE;
    _isSurfing = false;
}

void CharacterController::LevelEndHandler() {
    engine::LogInfo("LevelEndHandler");
    isLevelEnd = true;
}

void CharacterController::LevelFail() {
    _moveSpeed = 0;
    _isSurfing = false;
    EventManager::OnLevelFail.Raise();
    if (GameManager* game = GameManager::Instance()) game->GameOver();
}

}  // namespace game
