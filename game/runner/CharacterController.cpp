// The runner's frame step and the two ways its level ends. Rays start at the absolute height 0.5,
// inside the runner's own collider and its lowest box, which the rays therefore never report.
#include "game/runner/CharacterController.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/Progress.h"
#include "game/runner/Box.h"
#include "game/runner/Obstacle.h"
#include "game/runner/StackManager.h"

#include <cassert>

namespace game {

void CharacterController::OnEnable() {
    EventManager::OnLevelEndFall.Register<&CharacterController::Fall>(this);
    EventManager::OnMovePlayer.Register<&CharacterController::CharacterStart>(this);
    EventManager::OnLevelEnd.Register<&CharacterController::LevelEndHandler>(this);
    EventManager::OnLevelEndAI.Register<&CharacterController::LevelFail>(this);
    EventManager::OnStopPlayer.Register<&CharacterController::CharacterStop>(this);
}

void CharacterController::OnDisable() {
    EventManager::OnLevelEndFall.Remove<&CharacterController::Fall>(this);
    EventManager::OnMovePlayer.Remove<&CharacterController::CharacterStart>(this);
    EventManager::OnLevelEnd.Remove<&CharacterController::LevelEndHandler>(this);
    EventManager::OnLevelEndAI.Remove<&CharacterController::LevelFail>(this);
    EventManager::OnStopPlayer.Remove<&CharacterController::CharacterStop>(this);
}

void CharacterController::Start() {
    rb = gameObject().GetComponentRef<engine::Rigidbody>();
    collider = gameObject().GetComponentRef<engine::BoxCollider>();
    currentState = State::IDLE;
    currentLevel = ReadProgress(kCurrentLevelKey, 1);
}

void CharacterController::Update() {
    if (!GameManager::Instance()->isGameOver && currentState == State::MOVING) Move();
}

engine::Vec3 CharacterController::RayOrigin() const {
    const engine::Vec3 p = gameObject().Position();
    return {p.x, kRayHeight, p.z};
}

void CharacterController::Move() {
    if (isLevelFinish) return;
    if (const auto hit = scene().physics().Raycast(RayOrigin(), engine::Vec3::Forward(), kRayDistance)) {
        engine::GameObject& ahead = hit->collider->gameObject();
        if (ahead.CompareTag("OBSTACLE")) {
            const Obstacle* obstacle = ahead.GetComponentInParent<Obstacle>();
            assert(obstacle && "an object tagged OBSTACLE needs an Obstacle on itself or an ancestor");
            const int n = obstacle->nbrboxes;
            std::vector<engine::Ref<Box>>& stack = StackManager::Instance()->boxList;
            const int c = static_cast<int>(stack.size());
            if (c <= n) {
                if (isLevelEnd)
                    FinishBonus();
                else
                    currentState = State::IDLE;
                return;
            }
            const std::vector<engine::Ref<Box>> stackWord(stack.end() - n, stack.end());
            ahead.SetTag("Untagged");
            DropBoxes(stackWord);
            EventManager::OnBoxDropped.Raise();
        }
        if (ahead.CompareTag("FINISH") && isLevelEnd) FinishBonus();
    }
    Surf();
}

void CharacterController::DropBoxes(const std::vector<engine::Ref<Box>>& stackWord) {
    for (const engine::Ref<Box>& box : stackWord)
        if (Box* b = box.Get()) b->DropBox();
}

void CharacterController::Surf() {
    engine::GameObject& self = gameObject();
    self.SetPosition(self.Position() + engine::Vec3::Forward() * (_moveSpeed * static_cast<float>(scene().deltaTime())));
}

void CharacterController::FinishBonus() {
    const auto below = scene().physics().Raycast(RayOrigin(), engine::Vec3::Down(), kRayDistance);
    if (!below || !below->collider->gameObject().CompareTag("BONUS")) return;
    currentLevel += 1;
    WriteProgress(kCurrentLevelKey, currentLevel);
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
    GameManager::Instance()->GameOver();
}

void CharacterController::Fall() {
    engine::LogInfo("FALL");
    _isSurfing = false;
    isFalling = true;
    rb->useGravity = true;
    rb->isKinematic = false;
    collider->isTrigger = false;
    rb->AddImpulse(engine::Vec3::Forward() + engine::Vec3::Down() * 3.0f);
}

}  // namespace game
