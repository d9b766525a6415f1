// The steps both runners take the same way: looking ahead and below, holding in front of a wall,
// paying an obstacle in boxes, moving forward and falling off the end.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/object.h"
#include "game/core/RunnerReach.h"
#include "game/core/Tags.h"
#include "game/track/WallPassage.h"

#include <optional>
#include <vector>

namespace game::runner {

/// The nearest collider within reach ahead of `runner`, at the ray height. The ray starts inside the
/// runner's own collider and its lowest box, which it therefore never reports.
[[nodiscard]] std::optional<engine::RaycastHit> LookAhead(const engine::GameObject& runner);
/// Whether the collider within reach below `runner` is a tile tagged "BONUS".
[[nodiscard]] bool BonusBelow(const engine::GameObject& runner);
/// How many boxes the obstacle `tagged` (an object tagged "OBSTACLE") takes, as its Obstacle, on itself
/// or its nearest ancestor, says.
[[nodiscard]] int BoxesTaken(const engine::GameObject& tagged);

/// The wall within reach ahead of `runner` (an object tagged "OBSTACLE") that a stack of `stack` boxes
/// is too low to pass, or none.
[[nodiscard]] engine::GameObject* WallTooHighAhead(const engine::GameObject& runner, size_t stack);

/// Takes `runner` back along z, if its last step carried its stack's front nearer to the wall face
/// `hit` than kWallGap, so that neither the runner waiting there nor a box it gives up stands in the wall.
void HoldBeforeWall(engine::GameObject& runner, const engine::RaycastHit& hit);

/// Pays the obstacle `ahead` (an object tagged "OBSTACLE") from `runner`'s `stack` if the stack is
/// higher than the boxes it takes: untags it, so that it is paid only once, opens it where the stack
/// passes (OpenPassage), and gives up the stack's newest boxes, oldest of them first. Returns false,
/// changing nothing, when the stack is too low to pass.
template <class B>
[[nodiscard]] bool PayObstacle(engine::GameObject& runner, engine::GameObject& ahead,
                               const std::vector<engine::Ref<B>>& stack) {
    const int n = BoxesTaken(ahead);
    if (static_cast<int>(stack.size()) <= n) return false;
    // DropBox takes a box out of the stack, so the boxes to drop are picked before the first goes.
    const std::vector<engine::Ref<B>> dropped(stack.end() - n, stack.end());
    ahead.SetTag(engine::kUntaggedTag);
    OpenPassage(ahead, runner.Position().x);
    for (const engine::Ref<B>& box : dropped)
        if (B* b = box.Get()) b->DropBox();
    return true;
}

/// What a runner met ahead in one step.
enum class Meeting {
    Nothing,        ///< nothing within reach, or nothing it stops for
    PaidWall,       ///< a wall, paid: the stack's newest boxes were given up
    BlockedByWall,  ///< a wall its stack is too low to pay; the runner waits in front of it
    EndWall,        ///< the level-end's end wall (tagged "FINISH")
};

/// Looks ahead of `runner`: holds it in front of a wall within reach and pays the wall from `stack`
/// if the stack is higher than the boxes it takes (PayObstacle).
template <class B>
[[nodiscard]] Meeting MeetAhead(engine::GameObject& runner, const std::vector<engine::Ref<B>>& stack) {
    const auto hit = LookAhead(runner);
    if (!hit) return Meeting::Nothing;
    engine::GameObject& ahead = hit->collider->gameObject();
    if (ahead.CompareTag(kObstacleTag)) {
        HoldBeforeWall(runner, *hit);
        return PayObstacle(runner, ahead, stack) ? Meeting::PaidWall : Meeting::BlockedByWall;
    }
    return ahead.CompareTag(kFinishTag) ? Meeting::EndWall : Meeting::Nothing;
}

/// World height of the centre of the box at `index` in a stack of `count` boxes, index 0 the oldest
/// (highest): (count - index) - 0.5, the newest box resting on the ground.
[[nodiscard]] inline float SlotHeight(int count, int index) { return static_cast<float>(count - index) - 0.5f; }

/// One frame's step along +z at `speed` units per second, by setting the position; never farther
/// than the rays reach (checked).
void StepForward(engine::GameObject& runner, float speed);
/// Hands the runner to physics: gravity on, no longer a trigger, pushed forward and down.
void HandToPhysics(engine::Rigidbody& rb, engine::BoxCollider& collider);

}  // namespace game::runner
