// Ray casts and trigger contacts over the enabled box colliders of one scene.
#pragma once

#include "engine/core/math.h"
#include "engine/physics/aabb.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

class BoxCollider;
class Rigidbody;
class Scene;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    Vec3 point;
    float distance = 0;
};

class PhysicsWorld {
public:
    static constexpr float kGravity = 9.81f;  ///< m/s², downward

    void Add(BoxCollider& c);
    void Remove(BoxCollider& c);
    [[nodiscard]] size_t ColliderCount() const { return colliders_.size(); }
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);

    /// The nearest non-trigger collider hit within maxDistance. Colliders that contain the origin and
    /// those of objects marked for destruction are not hit.
    [[nodiscard]] std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance) const;

    /// Moves the dynamic bodies, then reports every trigger contact that began since the last step,
    /// once to each of the two objects, in a deterministic order.
    void Step(Scene& scene, double dt);

private:
    void FindOverlaps(std::vector<std::pair<uint64_t, uint64_t>>& out);

    std::vector<BoxCollider*> colliders_;  ///< enabled colliders in registration order
    std::vector<Rigidbody*> bodies_;       ///< enabled bodies in registration order
    uint64_t nextId_ = 1;
    std::vector<std::pair<uint64_t, uint64_t>> touching_;  ///< sorted pairs of ids that overlap now
    std::vector<std::pair<uint64_t, uint64_t>> scratch_;
    struct Span {
        float minZ, maxZ;
        BoxCollider* c;
        Aabb box;
    };
    std::vector<Span> spans_;
};

}  // namespace engine
