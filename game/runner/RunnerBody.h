// What the player's runner and the AI's have in common: their state, their bodies, the forward step,
// the fall off the end and the walk of one step past what lies ahead. Each controller drives it from
// its own side: its events, its stack, its lane.
#pragma once

#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "game/runner/RunnerMotion.h"

#include <cstdint>

namespace game {

/// The base of CharacterController and CharacterControllerAI, on the runner's object beside a
/// Rigidbody and a BoxCollider; the runner's stack of boxes rides under it.
class RunnerBody : public engine::Component {
public:
    enum class State { IDLE = 0, MOVING = 1, WIN = 2, LOSE = 3 };

    static constexpr float kRayHeight = runner::kRayHeight;      ///< world height of both rays' origin
    static constexpr float kRayDistance = runner::kRayDistance;  ///< reach of the forward and the downward ray

    float _moveSpeed;  ///< world units per second along +z
    bool _isSurfing = false;
    bool isFalling = false;  ///< handed to physics by Fall
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::BoxCollider> collider;
    bool isLevelEnd = false;     ///< this runner's finish line has been crossed
    bool isLevelFinish = false;  ///< this runner has come to rest on a bonus tile: it never moves again
    int32_t currentLevel = 0;    ///< the stored level number, read at start
    State currentState = State::IDLE;

    [[nodiscard]] bool IsSurfing() const { return _isSurfing; }
    /// The runner keeps no separate moving flag: this is the surfing flag.
    [[nodiscard]] bool IsMoving() const { return _isSurfing; }

    /// One frame's step forward, by setting the position.
    void Surf();
    /// OnLevelEndFall: logs "FALL" and hands the runner to physics with a push forward and down.
    void Fall();

protected:
    explicit RunnerBody(float moveSpeed) : _moveSpeed(moveSpeed) {}

    /// Takes the runner's Rigidbody and BoxCollider and starts IDLE.
    void TakeBodies();
    /// One frame's ride on `stack`, unless the runner has finished: a wall ahead is paid from the
    /// stack if it is high enough (WallPaid); one it cannot pay ends the run after the finish line
    /// (FinishBonus) and is Blocked before it; the end wall ends the run after the finish line. Then,
    /// unless a wall stopped it, the runner steps forward.
    template <class B>
    void Ride(const std::vector<engine::Ref<B>>& stack) {
        if (isLevelFinish) return;
        switch (runner::MeetAhead(gameObject(), stack)) {
            case runner::Meeting::BlockedByWall:
                if (isLevelEnd)
                    FinishBonus();
                else
                    Blocked();
                return;
            case runner::Meeting::PaidWall: WallPaid(); break;
            case runner::Meeting::EndWall:
                if (isLevelEnd) FinishBonus();
                break;
            case runner::Meeting::Nothing: break;
        }
        Surf();
    }

private:
    /// A wall the stack cannot pay stands ahead, before the finish line.
    virtual void Blocked() = 0;
    /// The stack has given up boxes to pass the wall ahead.
    virtual void WallPaid() = 0;
    /// The run ends after the finish line: won if a bonus tile lies below.
    virtual void FinishBonus() = 0;
};

}  // namespace game
