// Both rays start from the runner's lane position at the fixed height of the lowest box's middle,
// whatever height the runner object itself has. A runner sees a wall only once it is within the ray's
// reach, so a long step can carry its stack into the wall before it sees it: HoldBeforeWall takes that
// part of the step back before the wall is paid or waited at.
#include "game/runner/RunnerMotion.h"

#include "engine/scene/scene.h"
#include "game/core/Tags.h"
#include "game/track/Obstacle.h"

#include "engine/core/check.h"

namespace game::runner {

namespace {

engine::Vec3 RayOrigin(const engine::GameObject& runner) {
    const engine::Vec3 p = runner.Position();
    return {p.x, kRayHeight, p.z};
}

}  // namespace

std::optional<engine::RaycastHit> LookAhead(const engine::GameObject& runner) {
    return runner.scene().physics().Raycast(RayOrigin(runner), engine::Vec3::Forward(), kRayDistance);
}

bool BonusBelow(const engine::GameObject& runner) {
    const auto below = runner.scene().physics().Raycast(RayOrigin(runner), engine::Vec3::Down(), kRayDistance);
    return below && below->collider->gameObject().CompareTag(kBonusTag);
}

int BoxesTaken(const engine::GameObject& tagged) {
    const Obstacle* obstacle = tagged.GetComponentInParent<Obstacle>();
    SPELLRACE_ASSERT(obstacle, "an object tagged OBSTACLE needs an Obstacle on itself or an ancestor");
    return obstacle->nbrboxes;
}

engine::GameObject* WallTooHighAhead(const engine::GameObject& runner, size_t stack) {
    const auto hit = LookAhead(runner);
    if (!hit) return nullptr;
    engine::GameObject& ahead = hit->collider->gameObject();
    return ahead.CompareTag(kObstacleTag) && static_cast<int>(stack) <= BoxesTaken(ahead) ? &ahead : nullptr;
}

void HoldBeforeWall(engine::GameObject& runner, const engine::RaycastHit& hit) {
    const float closest = kBoxHalfDepth + kWallGap;
    if (hit.distance >= closest) return;
    runner.SetPosition(runner.Position() - engine::Vec3::Forward() * (closest - hit.distance));
}

void StepForward(engine::GameObject& runner, float speed) {
    const float step = speed * static_cast<float>(runner.scene().deltaTime());
    // Farther than the ray reaches, the runner would pass an obstacle unseen: level files and the
    // frame's length are bounded so that this never happens.
    SPELLRACE_ASSERT(step <= kRayDistance, "a runner's step is longer than its ray's reach");
    runner.SetPosition(runner.Position() + engine::Vec3::Forward() * step);
}

void HandToPhysics(engine::Rigidbody& rb, engine::BoxCollider& collider) {
    rb.useGravity = true;
    rb.isKinematic = false;
    collider.SetTrigger(false);
    rb.AddImpulse(engine::Vec3::Forward() + engine::Vec3::Down() * 3.0f);
}

}  // namespace game::runner
