// Ray casts and trigger contacts over the enabled box colliders of one scene.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/aabb.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

class BoxCollider;
class GameObject;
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
    [[nodiscard]] size_t ColliderCount() const { return movers_.size() + statics_.size() - freeSlots_.size(); }
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);

    /// The nearest non-trigger collider hit within maxDistance; of two at the same distance, the one
    /// enabled first. Colliders that contain the origin and those of objects marked for destruction
    /// are not hit.
    [[nodiscard]] std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance) const;
    /// The rays cast so far, for tests of what a frame needs.
    [[nodiscard]] uint64_t raycastCount() const { return raycasts_; }
    /// Changes whenever a collider is enabled or disabled or its trigger flag changes: while it stays,
    /// a ray among boxes that did not move meets what it met before.
    [[nodiscard]] uint64_t ColliderVersion() const { return colliderVersion_; }

    /// Moves the dynamic bodies, then reports every trigger contact that began since the last step,
    /// once to each of the two objects, in a deterministic order.
    void Step(Scene& scene, double dt);

    /// A collider kept at rest has moved, its box changed or it turned into a trigger: it is a
    /// moving box again.
    void Wake(BoxCollider& c);
    /// An enabled collider turned into a trigger or out of one.
    void TriggerChanged(BoxCollider& c);

private:
    /// Two overlapping colliders, the smaller id first.
    struct Contact {
        uint64_t a, b;
        BoxCollider* ca;
        BoxCollider* cb;
        bool operator<(const Contact& o) const { return a < o.a || (a == o.a && b < o.b); }
        bool operator==(const Contact& o) const { return a == o.a && b == o.b; }
    };
    struct StaticBox {
        BoxCollider* c = nullptr;  ///< none: a free slot
        Aabb box;
        bool trigger = false;
        bool resting = false;                  ///< a moving box at rest, not a still collider
        int32_t firstCell = 0, lastCell = -1;  ///< the cells it is listed in; none when oversized
    };
    struct MovingBox {
        BoxCollider* c = nullptr;
        Aabb box;
        uint64_t boxSerial = 0;  ///< the collider's bounds serial that `box` was taken at
        /// The still boxes it may touch, found by a look at the grids over `zone`, a margin around
        /// its box then, with its trigger flag then and the still boxes then (`surveyedAgainst`).
        /// While it stays inside the zone, with the same flag and still boxes, no other can touch it
        /// (a stack riding its runner between pickups, a box at rest). Too many to keep (a runner
        /// on the track): none kept, and the grids are asked every step while it is in the zone.
        static constexpr int kNearKept = 6;
        static constexpr uint8_t kTooMany = 0xff;
        Aabb zone;
        uint64_t surveyedAgainst = 0;
        bool surveyedAsTrigger = false;
        uint8_t nearCount = 0;
        std::array<int32_t, kNearKept> near{};
        bool clearOfStill = false;  ///< it touched no still box at the last step
    };
    /// Slots of still boxes by the cells along z that their boxes touch.
    struct Grid {
        int32_t base = 0;                         ///< the cell that cells[0] stands for
        std::vector<std::vector<int32_t>> cells;  ///< every cell from base on, empty ones too
        std::vector<int32_t> oversized;           ///< boxes too long to list, or too far from the rest

        /// Calls visit(slot) for every box listed in a cell that [minZ, maxZ] touches (a box may come
        /// more than once) and for every oversized one.
        template <class Visit>
        void VisitRange(float minZ, float maxZ, Visit&& visit) const;
        /// Lists the box; false (and nothing listed) when it has to go to the oversized ones.
        bool Insert(int32_t slot, int32_t firstCell, int32_t lastCell);
        void Erase(const StaticBox& box, int32_t slot);
        void Clear();
    };
    /// A still box that came since the last step: its slot then, and its id to know the slot still
    /// holds it.
    struct FreshStill {
        uint64_t id;
        int32_t slot;
    };
    /// A still box of this step's new still pairs as it stood when the step began: the handlers of
    /// one pair may disable or destroy a box of a later one.
    struct PairedStill {
        uint64_t id;
        Ref<BoxCollider> collider;
        const GameObject* object;  ///< compared, never read: two boxes of one object make no contact
        Aabb box;
        bool trigger;
    };
    /// A contact of a moving box that began this step, held by reference: handlers may change the
    /// world and destroy either collider of a later pair.
    struct Begun {
        uint64_t a, b;
        Ref<BoxCollider> ca, cb;
    };

    void AddStatic(BoxCollider& c);
    void RemoveStatic(BoxCollider& c);
    /// A slot of statics_ for `c` with `box`, free or new.
    int32_t TakeSlot(BoxCollider& c, const Aabb& box);
    void FreeSlot(int32_t slot);
    /// Moves boxes that have stayed put for a while, are solid and touch no still box to the boxes
    /// at rest.
    void SettleMovers();
    void Rest(const MovingBox& m);
    /// Takes a box at rest out of its grid; it is no longer kept anywhere.
    void Unrest(BoxCollider& c);
    /// This step's trigger contacts of the moving boxes, sorted by id, into movingContacts_.
    void FindOverlaps();
    /// Notes the contact of two boxes, the lower id first, in movingContacts_.
    void AddMovingContact(BoxCollider* a, BoxCollider* b);
    /// Reads each moving box's bounds (counting the steps it stayed put) and lists the moving triggers.
    void RefreshMovingBoxes();
    /// The contacts of each moving box with the still boxes near it.
    void TouchStillBoxes();
    /// The contacts of each moving trigger with the other moving boxes and the boxes at rest.
    void TouchMovingTriggers();
    /// Takes the still boxes that came since the last step, and the older ones they overlap, into
    /// paired_; the ones that came into pairedFresh_.
    void TakeFreshStill();
    /// Calls meet(a, b) for each overlap among paired_ with a trigger and one box that came since the
    /// last step, sorted by id, the lower first.
    template <class Meet>
    void ForEachFreshPair(Meet&& meet);
    /// The start of a contact, to both objects while neither is gone or marked for destruction.
    static void Begin(Scene& scene, const Ref<BoxCollider>& a, const Ref<BoxCollider>& b);
    /// Whether the still boxes the moving box may touch are the ones it keeps.
    [[nodiscard]] bool SurveyHolds(const MovingBox& m) const;
    /// Looks at the grids around the moving box for the still boxes it may touch.
    void Survey(MovingBox& m) const;
    /// Calls visit(slot) for each still box listed near `box` that a moving box like `m` may touch.
    template <class Visit>
    void VisitStill(const MovingBox& m, const Aabb& box, Visit&& visit) const;

    std::vector<BoxCollider*> movers_;  ///< enabled colliders that may move and are not at rest
    std::vector<StaticBox> statics_;    ///< still colliders by slot
    std::vector<int32_t> freeSlots_;
    Grid solids_, triggers_;  ///< still boxes: rays ask only the solid ones
    /// Moving boxes that stayed put (the boxes the runners left on the track): kept by their place
    /// like the still ones, so rays and the moving triggers ask only those near them, and taken back
    /// to the moving ones as soon as they move. Solid, and touching no still box, while they rest.
    Grid resting_;
    std::vector<int32_t> restingSlots_;
    uint64_t stillVersion_ = 1;  ///< changes whenever a still box comes or goes
    /// Two still boxes never part while both stay: their contact begins at the step after the later
    /// of them came, and is not kept after it. So a pile of diamonds costs its overlaps once.
    std::vector<FreshStill> stillFresh_;  ///< still boxes that came since the last step, in id order
    std::vector<PairedStill> paired_;     ///< this step's, sorted by id
    Grid pairedFresh_;                    ///< where in paired_ the boxes that came are, by place
    std::vector<int32_t> partners_;       ///< one box's partners in paired_
    std::vector<uint32_t> slotSeen_;      ///< by slot of statics_: taken into paired_ at pass seenPass_
    uint32_t seenPass_ = 0;
    std::vector<Contact> movingContacts_;  ///< this step's overlaps with a moving box

    std::vector<Rigidbody*> bodies_;  ///< enabled bodies in registration order
    uint64_t nextId_ = 1;
    uint64_t colliderVersion_ = 0;
    mutable uint64_t raycasts_ = 0;
    /// The moving boxes' pairs that overlap now, sorted by id (only the ids are read).
    std::vector<Contact> touching_;
    std::vector<MovingBox> moving_;        ///< the moving boxes, in movers_ order
    std::vector<int32_t> movingTriggers_;  ///< where in moving_ the triggers are, this step
    bool moversChanged_ = false;           ///< movers_ differs from the colliders in moving_
    std::vector<Begun> begun_;             ///< the moving boxes' pairs that began this step, by id
};

}  // namespace engine
