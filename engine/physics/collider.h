// Box colliders (axis-aligned in world space) and the physics bodies of the falling runners.
#pragma once

#include "engine/core/math.h"
#include "engine/physics/aabb.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <cstdint>

namespace engine {

class BoxCollider : public Component {
public:
    Vec3 center;           ///< in the object's local space
    Vec3 size{1, 1, 1};    ///< in the object's local space, scaled by the object's world scale
    bool isTrigger = false;
    /// Read when the collider is enabled: until it is disabled the object will not move or scale, nor
    /// the box or trigger flag change, so its bounds are taken once and it joins the still boxes.
    bool isStatic = false;

    /// The box in world space; rotation of the object is ignored. Kept while the object's world
    /// matrix, the centre and the size stay the same.
    [[nodiscard]] const Aabb& WorldBounds() const {
        const GameObject& o = gameObject();
        if (bounds_.worldStamp == o.WorldStamp() && Unchanged(bounds_.center, center) && Unchanged(bounds_.size, size))
            return bounds_.box;
        return MakeWorldBounds();
    }
    [[nodiscard]] uint64_t physicsId() const { return id_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    uint64_t id_ = 0;
    int32_t staticSlot_ = -1;  ///< where the physics world keeps it while enabled as still; -1: it moves
    struct BoundsCache {
        uint64_t worldStamp = 0;  ///< 0: none yet
        Vec3 center, size;
        Aabb box;
    };
    mutable BoundsCache bounds_;
    const Aabb& MakeWorldBounds() const;
};

/// A body the physics step moves once per step, with or without colliders: gravity and an impulse.
/// Kinematic bodies are moved by game code.
class Rigidbody : public Component {
public:
    bool useGravity = false;
    bool isKinematic = true;
    float mass = 1;
    Vec3 velocity;

    /// An instantaneous change of momentum: velocity changes by impulse / mass.
    void AddImpulse(Vec3 impulse) { velocity += impulse * (1.0f / (mass > 0 ? mass : 1)); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
