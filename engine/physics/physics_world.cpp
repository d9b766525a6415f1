// Ray casts and trigger contacts, with still boxes and moving ones kept apart.
//
// Track pieces never move, so a still collider's bounds are taken once when it is enabled and it is
// listed in the cells of a grid along z (the track axis) that its box touches. A ray or a moving
// box asks only the cells of its own stretch of track, so the cost of a frame does not grow with
// the length of the track. Overlaps among still boxes cannot change: they begin at the step after
// the later of the two is added and are not kept. Moving boxes (the runners, their stacks) have their bounds read every
// step; a contact needs a trigger, so only the few moving triggers are tried against the other
// moving boxes, and a tall stack costs a linear pass, not all pairs. A moving box keeps the still
// boxes found within a margin around it, and asks the grids again only once it leaves that zone
// (or the still boxes or its trigger flag change). A moving box of its own (no
// parent) that stays put for 30 steps, solid and clear of every still box (one the runners left on
// the track), is kept at rest in a grid of its own, which rays and the moving triggers ask as they
// ask the still ones; its object tells it when it moves, and a still box that comes or a trigger
// flag set wakes it, so it is found exactly as a moving box would be. A moving box's contacts are
// the sorted set of overlapping id pairs with a trigger among them; the ones not in the previous
// step's set have begun.
#include "engine/physics/physics_world.h"

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kCellDepth = 4.0f;       ///< length of track one grid cell covers
constexpr int32_t kMaxCellsPerBox = 64;  ///< a still box longer than this many cells is checked by every query
constexpr int64_t kMaxCells = 1 << 16;   ///< cells a grid may span (a track of 262 km)
constexpr uint32_t kRestSteps = 30;      ///< steps a moving box stays put before it is kept at rest
/// How far around a moving box the look for the still boxes it may touch reaches: the grids are not
/// asked again until it has moved that far (a sixth of a second at a runner's speed).
constexpr float kSurveyMargin = 0.7f;

int32_t CellOf(float z) {
    const float c = std::floor(z / kCellDepth);
    constexpr float kLimit = 1 << 30;
    return static_cast<int32_t>(std::clamp(c, -kLimit, kLimit));
}

/// Slab test; the entry distance along a unit direction, or nothing.
std::optional<float> RayBox(Vec3 o, Vec3 d, const Aabb& b) {
    float tmin = 0, tmax = std::numeric_limits<float>::max();
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
    const float mins[3] = {b.min.x, b.min.y, b.min.z}, maxs[3] = {b.max.x, b.max.y, b.max.z};
    for (int a = 0; a < 3; ++a) {
        if (std::fabs(ds[a]) < 1e-9f) {
            if (os[a] < mins[a] || os[a] > maxs[a]) return std::nullopt;
            continue;
        }
        float t1 = (mins[a] - os[a]) / ds[a], t2 = (maxs[a] - os[a]) / ds[a];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    return tmin;
}

/// Whether two colliders can make a trigger contact at all.
bool MayTouch(const BoxCollider& a, const BoxCollider& b) {
    return (a.isTrigger() || b.isTrigger()) && &a.gameObject() != &b.gameObject();
}

}  // namespace

const Aabb& BoxCollider::MakeWorldBounds() const {
    const uint64_t stamp = gameObject().WorldStamp();
    // Only a collider on its object's list is told of the next move.
    boundsKept_ = listed_;
    if (bounds_.worldStamp == stamp) return bounds_.box;
    const Mat4& w = gameObject().WorldMatrix();
    Vec3 c, scale;
    if (gameObject().worldUnturned_) {
        // The general sums below without their zero terms: the same box.
        c = {w.m[0] * center_.x + w.m[12], w.m[5] * center_.y + w.m[13], w.m[10] * center_.z + w.m[14]};
        scale = {w.m[0], w.m[5], w.m[10]};
    } else {
        c = w.TransformPoint(center_);
        scale = {Vec3{w.At(0, 0), w.At(1, 0), w.At(2, 0)}.Length(), Vec3{w.At(0, 1), w.At(1, 1), w.At(2, 1)}.Length(),
                 Vec3{w.At(0, 2), w.At(1, 2), w.At(2, 2)}.Length()};
    }
    const Vec3 half{std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f,
                    std::fabs(size_.z * scale.z) * 0.5f};
    bounds_ = {stamp, bounds_.serial + 1, {c - half, c + half}};
    return bounds_.box;
}

void BoxCollider::WakeUp() { scene().physics().Wake(*this); }
void BoxCollider::TriggerChanged() { scene().physics().TriggerChanged(*this); }

void BoxCollider::OnEnable() {
    gameObject().colliders_.push_back(this);
    listed_ = true;
    scene().physics().Add(*this);
}

void BoxCollider::OnDisable() {
    std::erase(gameObject().colliders_, this);
    listed_ = boundsKept_ = false;
    scene().physics().Remove(*this);
}
void Rigidbody::OnEnable() { scene().physics().AddBody(*this); }
void Rigidbody::OnDisable() { scene().physics().RemoveBody(*this); }

void PhysicsWorld::AddBody(Rigidbody& b) { bodies_.push_back(&b); }
void PhysicsWorld::RemoveBody(Rigidbody& b) { std::erase(bodies_, &b); }

void PhysicsWorld::Add(BoxCollider& c) {
    c.id_ = nextId_++;
    ++colliderVersion_;
    if (c.isStatic) {
        AddStatic(c);
    } else {
        movers_.push_back(&c);
        moversChanged_ = true;
    }
}

void PhysicsWorld::Remove(BoxCollider& c) {
    ++colliderVersion_;
    if (c.resting_)
        Unrest(c);
    else if (c.staticSlot_ >= 0)
        RemoveStatic(c);
    else if (std::erase(movers_, &c) > 0)
        moversChanged_ = true;
    // Its pairs stay in touching_ until the next step: only their ids are read there, and an id is
    // never given again, so none of them can be found as still touching.
}

template <class Visit>
void PhysicsWorld::Grid::VisitRange(float minZ, float maxZ, Visit&& visit) const {
    for (const int32_t slot : oversized) visit(slot);
    if (cells.empty()) return;
    const int64_t first = std::max<int64_t>(CellOf(minZ), base);
    const int64_t last = std::min<int64_t>(CellOf(maxZ), base + static_cast<int64_t>(cells.size()) - 1);
    for (int64_t cell = first; cell <= last; ++cell)
        for (const int32_t slot : cells[static_cast<size_t>(cell - base)]) visit(slot);
}

bool PhysicsWorld::Grid::Insert(int32_t slot, int32_t firstCell, int32_t lastCell) {
    const int64_t from = cells.empty() ? firstCell : std::min<int64_t>(base, firstCell);
    const int64_t to =
        cells.empty() ? lastCell : std::max<int64_t>(base + static_cast<int64_t>(cells.size()) - 1, lastCell);
    if (lastCell - firstCell >= kMaxCellsPerBox || to - from >= kMaxCells) {
        oversized.push_back(slot);
        return false;
    }
    if (cells.empty()) base = firstCell;
    if (firstCell < base) {
        cells.insert(cells.begin(), static_cast<size_t>(base - firstCell), {});
        base = firstCell;
    }
    if (static_cast<size_t>(lastCell - base) >= cells.size()) cells.resize(static_cast<size_t>(lastCell - base) + 1);
    for (int32_t cell = firstCell; cell <= lastCell; ++cell) cells[static_cast<size_t>(cell - base)].push_back(slot);
    return true;
}

void PhysicsWorld::Grid::Erase(const StaticBox& box, int32_t slot) {
    if (box.lastCell < box.firstCell) std::erase(oversized, slot);
    for (int32_t cell = box.firstCell; cell <= box.lastCell; ++cell)
        std::erase(cells[static_cast<size_t>(cell - base)], slot);
}

void PhysicsWorld::Grid::Clear() {
    cells.clear();
    oversized.clear();
}

int32_t PhysicsWorld::TakeSlot(BoxCollider& c, const Aabb& box) {
    int32_t slot;
    if (freeSlots_.empty()) {
        slot = static_cast<int32_t>(statics_.size());
        statics_.emplace_back();
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    StaticBox& s = statics_[static_cast<size_t>(slot)];
    s.c = &c;
    s.box = box;
    s.trigger = c.isTrigger();
    c.staticSlot_ = slot;
    return slot;
}

void PhysicsWorld::FreeSlot(int32_t slot) {
    BoxCollider& c = *statics_[static_cast<size_t>(slot)].c;
    statics_[static_cast<size_t>(slot)] = StaticBox{};
    freeSlots_.push_back(slot);
    c.staticSlot_ = -1;
}

void PhysicsWorld::AddStatic(BoxCollider& c) {
    const int32_t slot = TakeSlot(c, c.WorldBounds());
    StaticBox& s = statics_[static_cast<size_t>(slot)];
    ++stillVersion_;
    // A box at rest touches no still box; one that comes may touch it.
    while (!restingSlots_.empty()) Wake(*statics_[static_cast<size_t>(restingSlots_.back())].c);
    stillFresh_.push_back({c.id_, slot});

    const int32_t first = CellOf(s.box.min.z), last = CellOf(s.box.max.z);
    if ((s.trigger ? triggers_ : solids_).Insert(slot, first, last)) {
        s.firstCell = first;
        s.lastCell = last;
    }
}

void PhysicsWorld::RemoveStatic(BoxCollider& c) {
    const int32_t slot = c.staticSlot_;
    StaticBox& s = statics_[static_cast<size_t>(slot)];
    (s.trigger ? triggers_ : solids_).Erase(s, slot);
    FreeSlot(slot);
    ++stillVersion_;
}

void PhysicsWorld::Rest(const MovingBox& m) {
    BoxCollider& c = *m.c;
    const int32_t slot = TakeSlot(c, m.box);
    StaticBox& s = statics_[static_cast<size_t>(slot)];
    s.resting = true;
    const int32_t first = CellOf(s.box.min.z), last = CellOf(s.box.max.z);
    if (resting_.Insert(slot, first, last)) {
        s.firstCell = first;
        s.lastCell = last;
    }
    restingSlots_.push_back(slot);
    c.resting_ = true;
    std::erase(movers_, &c);
    moversChanged_ = true;
}

void PhysicsWorld::Unrest(BoxCollider& c) {
    const int32_t slot = c.staticSlot_;
    resting_.Erase(statics_[static_cast<size_t>(slot)], slot);
    std::erase(restingSlots_, slot);
    FreeSlot(slot);
    c.resting_ = false;
    c.stepsUnmoved_ = 0;
}

void PhysicsWorld::TriggerChanged(BoxCollider& c) {
    ++colliderVersion_;
    if (c.resting_) Wake(c);  // boxes at rest are solid
}

void PhysicsWorld::Wake(BoxCollider& c) {
    Unrest(c);
    movers_.push_back(&c);
    moversChanged_ = true;
}

inline bool PhysicsWorld::SurveyHolds(const MovingBox& m) const {
    return m.surveyedAgainst == stillVersion_ && m.surveyedAsTrigger == m.c->isTrigger() && m.zone.Encloses(m.box);
}

void PhysicsWorld::SettleMovers() {
    // At rest only while the next move will tell: its bounds are kept, so its object tells it. A
    // box that rides another object (a stack on its runner) moves whenever that one does, and a
    // whole stack woken at once would cost a pass over the boxes at rest each: only boxes of their
    // own rest.
    for (const MovingBox& m : moving_)
        if (m.c->stepsUnmoved_ >= kRestSteps && !m.c->isTrigger() && m.c->boundsKept_ && m.clearOfStill &&
            SurveyHolds(m) && !m.c->gameObject().parent() && !m.c->gameObject().IsDestroyPending())
            Rest(m);
}

template <class Visit>
void PhysicsWorld::VisitStill(const MovingBox& m, const Aabb& box, Visit&& visit) const {
    // The boxes first: they are at hand, and most of those listed near a box do not touch it.
    const auto reach = [&](int32_t slot) {
        const StaticBox& s = statics_[static_cast<size_t>(slot)];
        if (box.Overlaps(s.box) && MayTouch(*m.c, *s.c)) visit(slot);
    };
    triggers_.VisitRange(box.min.z, box.max.z, reach);
    if (m.c->isTrigger()) solids_.VisitRange(box.min.z, box.max.z, reach);
}

void PhysicsWorld::Survey(MovingBox& m) const {
    m.zone = m.box.Grown(kSurveyMargin);
    m.surveyedAgainst = stillVersion_;
    m.surveyedAsTrigger = m.c->isTrigger();
    size_t found = 0;
    VisitStill(m, m.zone, [&](int32_t slot) {
        const auto kept = m.near.begin() + std::min<size_t>(found, MovingBox::kNearKept);
        if (std::find(m.near.begin(), kept, slot) != kept) return;  // listed in two cells
        if (found < MovingBox::kNearKept) m.near[found] = slot;
        ++found;
    });
    m.nearCount = found > MovingBox::kNearKept ? MovingBox::kTooMany : static_cast<uint8_t>(found);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance) const {
    ++raycasts_;
    const Vec3 d = direction.Normalized();
    const float reach = std::isfinite(maxDistance) ? maxDistance : std::numeric_limits<float>::max();
    const Vec3 end = origin + d * reach;
    // A box the ray can hit within its reach touches the box around the ray's stretch; a little
    // slack keeps rounding from turning one away, and the exact test decides.
    const bool bounded =
        std::isfinite(maxDistance) && std::isfinite(end.x) && std::isfinite(end.y) && std::isfinite(end.z);
    const float slack = 1e-3f * (1 + reach);
    const Vec3 lo{std::min(origin.x, end.x) - slack, std::min(origin.y, end.y) - slack,
                  std::min(origin.z, end.z) - slack};
    const Vec3 hi{std::max(origin.x, end.x) + slack, std::max(origin.y, end.y) + slack,
                  std::max(origin.z, end.z) + slack};
    std::optional<RaycastHit> best;
    uint64_t bestId = 0;
    auto consider = [&](BoxCollider* c, const Aabb& box) {
        if (bounded && (box.max.x < lo.x || box.min.x > hi.x || box.max.y < lo.y || box.min.y > hi.y ||
                        box.max.z < lo.z || box.min.z > hi.z))
            return;
        if (c->gameObject().IsDestroyPending() || box.Contains(origin)) return;
        const auto t = RayBox(origin, d, box);
        if (!t || *t > maxDistance) return;
        if (!best || *t < best->distance || (*t == best->distance && c->id_ < bestId)) {
            best = RaycastHit{c, origin + d * *t, *t};
            bestId = c->id_;
        }
    };
    for (BoxCollider* c : movers_)
        if (!c->isTrigger()) consider(c, c->WorldBounds());
    // Still boxes and those at rest only where the ray reaches along z.
    const auto solid = [&](int32_t slot) {
        const StaticBox& s = statics_[static_cast<size_t>(slot)];
        if (!s.c->isTrigger()) consider(s.c, s.box);
    };
    solids_.VisitRange(std::min(origin.z, end.z), std::max(origin.z, end.z), solid);
    resting_.VisitRange(std::min(origin.z, end.z), std::max(origin.z, end.z), solid);
    return best;
}

void PhysicsWorld::FindOverlaps() {
    movingContacts_.clear();
    RefreshMovingBoxes();
    TouchStillBoxes();
    TouchMovingTriggers();
    SettleMovers();
    std::sort(movingContacts_.begin(), movingContacts_.end());
    movingContacts_.erase(std::unique(movingContacts_.begin(), movingContacts_.end()), movingContacts_.end());
}

void PhysicsWorld::AddMovingContact(BoxCollider* a, BoxCollider* b) {
    if (a->id_ < b->id_)
        movingContacts_.push_back({a->id_, b->id_, a, b});
    else
        movingContacts_.push_back({b->id_, a->id_, b, a});
}

void PhysicsWorld::RefreshMovingBoxes() {
    if (moversChanged_) {
        moversChanged_ = false;
        moving_.clear();
        for (BoxCollider* c : movers_) moving_.emplace_back().c = c;
    }
    movingTriggers_.clear();
    for (size_t i = 0; i < moving_.size(); ++i) {
        MovingBox& m = moving_[i];
        const Aabb& box = m.c->WorldBounds();
        if (m.c->bounds_.serial != m.boxSerial) {
            m.box = box;
            m.boxSerial = m.c->bounds_.serial;
            m.c->stepsUnmoved_ = 0;
        } else {
            ++m.c->stepsUnmoved_;
        }
        if (m.c->isTrigger()) movingTriggers_.push_back(static_cast<int32_t>(i));
    }
}

void PhysicsWorld::TouchStillBoxes() {
    // A solid moving box can only touch still triggers; a moving trigger touches any still box.
    // Each is tried only against the still boxes its survey found near it, until it leaves the zone
    // they were found in.
    for (MovingBox& m : moving_) {
        if (m.c->gameObject().IsDestroyPending()) continue;
        bool touched = false;
        const auto touch = [&](int32_t slot) {
            const StaticBox& s = statics_[static_cast<size_t>(slot)];
            touched = true;
            if (!s.c->gameObject().IsDestroyPending()) AddMovingContact(m.c, s.c);
        };
        if (!SurveyHolds(m)) Survey(m);
        if (m.nearCount == MovingBox::kTooMany) {
            VisitStill(m, m.box, touch);
        } else {
            for (size_t i = 0; i < m.nearCount; ++i)
                if (m.box.Overlaps(statics_[static_cast<size_t>(m.near[i])].box)) touch(m.near[i]);
        }
        m.clearOfStill = !touched;
    }
}

void PhysicsWorld::TouchMovingTriggers() {
    // Two moving boxes make a contact only when one is a trigger, and the moving triggers are few
    // (the runners): each is tried against every moving box, which is linear in a tall stack.
    for (const int32_t t : movingTriggers_) {
        const MovingBox& trigger = moving_[static_cast<size_t>(t)];
        if (trigger.c->gameObject().IsDestroyPending()) continue;
        const auto meet = [&](BoxCollider* c, const Aabb& box) {
            if (trigger.box.Overlaps(box) && !c->gameObject().IsDestroyPending() && MayTouch(*trigger.c, *c))
                AddMovingContact(trigger.c, c);
        };
        for (const MovingBox& m : moving_) meet(m.c, m.box);
        resting_.VisitRange(trigger.box.min.z, trigger.box.max.z, [&](int32_t slot) {
            const StaticBox& s = statics_[static_cast<size_t>(slot)];
            meet(s.c, s.box);
        });
    }
}

void PhysicsWorld::TakeFreshStill() {
    paired_.clear();
    pairedFresh_.Clear();
    if (stillFresh_.empty()) return;
    ++seenPass_;
    slotSeen_.resize(statics_.size());
    const auto take = [this](int32_t slot) {
        const StaticBox& s = statics_[static_cast<size_t>(slot)];
        slotSeen_[static_cast<size_t>(slot)] = seenPass_;
        paired_.push_back({s.c->id_, s.c->SelfRef<BoxCollider>(), &s.c->gameObject(), s.box, s.trigger});
    };
    for (const FreshStill& f : stillFresh_) {
        const BoxCollider* c = statics_[static_cast<size_t>(f.slot)].c;
        if (c && c->id_ == f.id) take(f.slot);  // not gone since
    }
    stillFresh_.clear();
    // The older still boxes they overlap, each once: every one of them came before any of these.
    const size_t fresh = paired_.size();
    for (size_t i = 0; i < fresh; ++i) {
        const Aabb box = paired_[i].box;
        const bool trigger = paired_[i].trigger;
        const GameObject* object = paired_[i].object;
        const auto older = [&](int32_t slot) {
            const StaticBox& o = statics_[static_cast<size_t>(slot)];
            if (slotSeen_[static_cast<size_t>(slot)] != seenPass_ && (trigger || o.trigger) &&
                &o.c->gameObject() != object && box.Overlaps(o.box))
                take(slot);
        };
        triggers_.VisitRange(box.min.z, box.max.z, older);
        if (trigger) solids_.VisitRange(box.min.z, box.max.z, older);
    }
    std::sort(paired_.begin(), paired_.end(), [](const PairedStill& a, const PairedStill& b) { return a.id < b.id; });
    // The ones that came have the highest ids: they are the last ones.
    for (size_t i = paired_.size() - fresh; i < paired_.size(); ++i) {
        const Aabb& box = paired_[i].box;
        pairedFresh_.Insert(static_cast<int32_t>(i), CellOf(box.min.z), CellOf(box.max.z));
    }
}

template <class Meet>
void PhysicsWorld::ForEachFreshPair(Meet&& meet) {
    // Each box's partners come later in paired_ and one of the two came since the last step: the
    // box with the ones that came near it, a few at a time, so a pile costs its overlaps and no
    // more memory than its boxes.
    for (size_t i = 0; i < paired_.size(); ++i) {
        const PairedStill& a = paired_[i];
        partners_.clear();
        pairedFresh_.VisitRange(a.box.min.z, a.box.max.z, [&](int32_t j) {
            const PairedStill& b = paired_[static_cast<size_t>(j)];
            if (static_cast<size_t>(j) > i && (a.trigger || b.trigger) && a.object != b.object && a.box.Overlaps(b.box))
                partners_.push_back(j);
        });
        std::sort(partners_.begin(), partners_.end());  // listed in two cells: twice
        partners_.erase(std::unique(partners_.begin(), partners_.end()), partners_.end());
        for (const int32_t j : partners_) meet(a, paired_[static_cast<size_t>(j)]);
    }
}

void PhysicsWorld::Begin(Scene& scene, const Ref<BoxCollider>& ra, const Ref<BoxCollider>& rb) {
    BoxCollider* a = ra.Get();
    BoxCollider* b = rb.Get();
    if (!a || !b) return;
    if (!a->gameObject().IsDestroyPending() && !b->gameObject().IsDestroyPending())
        scene.DispatchTriggerEnter(a->gameObject(), *b);
    if (!a->gameObject().IsDestroyPending() && !b->gameObject().IsDestroyPending())
        scene.DispatchTriggerEnter(b->gameObject(), *a);
}

void PhysicsWorld::Step(Scene& scene, double dt) {
    for (Rigidbody* body : bodies_) {
        if (body->isKinematic) continue;
        if (body->useGravity) body->velocity.y -= kGravity * static_cast<float>(dt);
        GameObject& o = body->gameObject();
        o.SetPosition(o.Position() + body->velocity * static_cast<float>(dt));
    }

    FindOverlaps();
    // A moving box's pairs present now but not before have begun. All are found before any is
    // reported: handlers may change the world.
    begun_.clear();
    for (const Contact& k : movingContacts_)
        if (!std::binary_search(touching_.begin(), touching_.end(), k))
            begun_.push_back({k.a, k.b, k.ca->SelfRef<BoxCollider>(), k.cb->SelfRef<BoxCollider>()});
    touching_.swap(movingContacts_);
    TakeFreshStill();

    // Both kinds in one order, by id.
    size_t next = 0;
    const auto beginMovingBefore = [&](uint64_t a, uint64_t b) {
        for (; next < begun_.size() && (begun_[next].a < a || (begun_[next].a == a && begun_[next].b < b)); ++next)
            Begin(scene, begun_[next].ca, begun_[next].cb);
    };
    ForEachFreshPair([&](const PairedStill& a, const PairedStill& b) {
        beginMovingBefore(a.id, b.id);
        Begin(scene, a.collider, b.collider);
    });
    beginMovingBefore(UINT64_MAX, UINT64_MAX);
}

}  // namespace engine
