// The steps both runners take the same way: looking ahead and below, paying an obstacle in boxes,
// moving forward and falling off the end.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/object.h"

#include <optional>
#include <vector>

namespace game::runner {

inline constexpr float kRayHeight = 0.5f;    ///< world height of both rays' origin: the lowest box's middle
inline constexpr float kRayDistance = 0.7f;  ///< reach of the forward and the downward ray

/// The nearest collider within reach ahead of `runner`, at the ray height. The ray starts inside the
/// runner's own collider and its lowest box, which it therefore never reports.
[[nodiscard]] std::optional<engine::RaycastHit> LookAhead(const engine::GameObject& runner);
/// Whether the collider within reach below `runner` is a tile tagged "BONUS".
[[nodiscard]] bool BonusBelow(const engine::GameObject& runner);
/// How many boxes the obstacle `tagged` (an object tagged "OBSTACLE") takes, as its Obstacle, on itself
/// or its nearest ancestor, says.
[[nodiscard]] int BoxesTaken(const engine::GameObject& tagged);

/// Pays the obstacle `ahead` (an object tagged "OBSTACLE") from `stack` if the stack is higher than
/// the boxes it takes: untags it, so that it is paid only once, and gives up the stack's newest boxes,
/// oldest of them first. Returns false, changing nothing, when the stack is too low to pass.
template <class B>
[[nodiscard]] bool PayObstacle(engine::GameObject& ahead, const std::vector<engine::Ref<B>>& stack) {
    const int n = BoxesTaken(ahead);
    if (static_cast<int>(stack.size()) <= n) return false;
    // DropBox takes a box out of the stack, so the boxes to drop are picked before the first goes.
    const std::vector<engine::Ref<B>> dropped(stack.end() - n, stack.end());
    ahead.SetTag("Untagged");
    for (const engine::Ref<B>& box : dropped)
        if (B* b = box.Get()) b->DropBox();
    return true;
}

/// One frame's step along +z at `speed` units per second, by setting the position; never farther
/// than the rays reach (checked).
void StepForward(engine::GameObject& runner, float speed);
/// Hands the runner to physics: gravity on, no longer a trigger, pushed forward and down.
void HandToPhysics(engine::Rigidbody& rb, engine::BoxCollider& collider);

}  // namespace game::runner
