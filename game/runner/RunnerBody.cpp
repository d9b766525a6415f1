// Both runners' bodies take the same step and the same fall.
#include "game/runner/RunnerBody.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"

namespace game {

void RunnerBody::Surf() { runner::StepForward(gameObject(), _moveSpeed); }

void RunnerBody::Fall() {
    engine::LogInfo("FALL");
    _isSurfing = false;
    isFalling = true;
    runner::HandToPhysics(*rb, *collider);
}

void RunnerBody::TakeBodies() {
    rb = gameObject().GetComponentRef<engine::Rigidbody>();
    collider = gameObject().GetComponentRef<engine::BoxCollider>();
    currentState = State::IDLE;
}

}  // namespace game
