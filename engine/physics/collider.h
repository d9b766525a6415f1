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
    /// The box's middle, in the object's local space.
    [[nodiscard]] Vec3 center() const { return center_; }
    /// The box's size in the object's local space, scaled by the object's world scale.
    [[nodiscard]] Vec3 size() const { return size_; }
    void SetCenter(Vec3 center) {
        center_ = center;
        DropBounds();
    }
    void SetSize(Vec3 size) {
        size_ = size;
        DropBounds();
    }
    /// A trigger reports contacts and is passed by rays; a solid box is hit by rays, and reports
    /// contacts only with triggers.
    [[nodiscard]] bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger) {
        if (trigger == isTrigger_) return;
        isTrigger_ = trigger;
        if (listed_) TriggerChanged();
    }
    /// Read when the collider is enabled: until it is disabled the object will not move or scale, nor
    /// the box or trigger flag change, so its bounds are taken once and it joins the still boxes.
    bool isStatic = false;

    /// The box in world space; rotation of the object is ignored. Kept while the object's world
    /// matrix, the centre and the size stay the same: while the collider is enabled its object
    /// tells it when the matrix goes out of date, so a box at rest is read without a look at it.
    [[nodiscard]] const Aabb& WorldBounds() const { return boundsKept_ ? bounds_.box : MakeWorldBounds(); }
    [[nodiscard]] uint64_t physicsId() const { return id_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class GameObject;  ///< drops the kept bounds when the object moves
    uint64_t id_ = 0;
    int32_t staticSlot_ = -1;  ///< where the physics world keeps it while enabled as still; -1: it moves
    Vec3 center_;
    Vec3 size_{1, 1, 1};
    struct BoundsCache {
        uint64_t worldStamp = 0;  ///< the world matrix it was made from; 0: none (made again when read)
        uint64_t serial = 0;      ///< counts the boxes made: the same number, the same box
        Aabb box;
    };
    mutable BoundsCache bounds_;
    /// `bounds_` is the box of the object as it stands, and a change will clear this.
    mutable bool boundsKept_ = false;
    bool listed_ = false;  ///< on its object's list of colliders (while enabled)
    /// Takes the box again if the object's matrix changed since, or anew after `DropBounds`.
    const Aabb& MakeWorldBounds() const;
    void DropBounds() {
        bounds_.worldStamp = 0;
        ObjectMoved();
    }
    /// The object (or its box) changed: the kept bounds go, and a box at rest is moving again.
    void ObjectMoved() {
        boundsKept_ = false;
        if (resting_) WakeUp();
    }
    void WakeUp();
    void TriggerChanged();
    bool isTrigger_ = false;
    bool resting_ = false;       ///< the physics world keeps it with the boxes at rest
    uint32_t stepsUnmoved_ = 0;  ///< physics steps in a row its box stayed the same, while it moves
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
