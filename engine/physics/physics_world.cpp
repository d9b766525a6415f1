// Trigger contacts: sweep and prune along z (the track axis), so the cost grows with the colliders
// that actually share a stretch of track, not with all pairs. Contacts are the sorted set of
// overlapping id pairs with a trigger among them; the ones not in the previous set have begun.
#include "engine/physics/physics_world.h"

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Aabb BoxCollider::WorldBounds() const {
    const Mat4 w = gameObject().WorldMatrix();
    const Vec3 c = w.TransformPoint(center);
    const Vec3 scale{Vec3{w.At(0, 0), w.At(1, 0), w.At(2, 0)}.Length(), Vec3{w.At(0, 1), w.At(1, 1), w.At(2, 1)}.Length(),
                     Vec3{w.At(0, 2), w.At(1, 2), w.At(2, 2)}.Length()};
    const Vec3 half{std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f,
                    std::fabs(size.z * scale.z) * 0.5f};
    return {c - half, c + half};
}

void BoxCollider::OnEnable() { scene().physics().Add(*this); }
void BoxCollider::OnDisable() { scene().physics().Remove(*this); }
void Rigidbody::OnEnable() { scene().physics().AddBody(*this); }
void Rigidbody::OnDisable() { scene().physics().RemoveBody(*this); }

void PhysicsWorld::AddBody(Rigidbody& b) { bodies_.push_back(&b); }
void PhysicsWorld::RemoveBody(Rigidbody& b) { std::erase(bodies_, &b); }

void PhysicsWorld::Add(BoxCollider& c) {
    c.id_ = nextId_++;
    colliders_.push_back(&c);
}

void PhysicsWorld::Remove(BoxCollider& c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
    const uint64_t id = c.id_;
    touching_.erase(std::remove_if(touching_.begin(), touching_.end(),
                                   [id](const auto& p) { return p.first == id || p.second == id; }),
                    touching_.end());
}

namespace {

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

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance) const {
    const Vec3 d = direction.Normalized();
    std::optional<RaycastHit> best;
    for (BoxCollider* c : colliders_) {
        if (c->isTrigger || c->gameObject().IsDestroyPending()) continue;
        const Aabb box = c->WorldBounds();
        if (box.Contains(origin)) continue;
        const auto t = RayBox(origin, d, box);
        if (!t || *t > maxDistance) continue;
        if (!best || *t < best->distance) best = RaycastHit{c, origin + d * *t, *t};
    }
    return best;
}

void PhysicsWorld::FindOverlaps(std::vector<std::pair<uint64_t, uint64_t>>& out) {
    out.clear();
    spans_.clear();
    for (BoxCollider* c : colliders_) {
        if (c->gameObject().IsDestroyPending()) continue;
        const Aabb b = c->WorldBounds();
        spans_.push_back({b.min.z, b.max.z, c, b});
    }
    std::sort(spans_.begin(), spans_.end(), [](const Span& a, const Span& b) {
        return a.minZ < b.minZ || (a.minZ == b.minZ && a.c->physicsId() < b.c->physicsId());
    });
    for (size_t i = 0; i < spans_.size(); ++i) {
        for (size_t j = i + 1; j < spans_.size() && spans_[j].minZ < spans_[i].maxZ; ++j) {
            const Span &a = spans_[i], &b = spans_[j];
            if (!a.c->isTrigger && !b.c->isTrigger) continue;
            if (&a.c->gameObject() == &b.c->gameObject()) continue;
            if (!a.box.Overlaps(b.box)) continue;
            const uint64_t x = a.c->physicsId(), y = b.c->physicsId();
            out.emplace_back(std::min(x, y), std::max(x, y));
        }
    }
    std::sort(out.begin(), out.end());
}

void PhysicsWorld::Step(Scene& scene, double dt) {
    for (Rigidbody* body : bodies_) {
        if (body->isKinematic) continue;
        if (body->useGravity) body->velocity.y -= kGravity * static_cast<float>(dt);
        GameObject& o = body->gameObject();
        o.SetPosition(o.Position() + body->velocity * static_cast<float>(dt));
    }

    FindOverlaps(scratch_);
    // Pairs present now but not before have begun. Collect them first: handlers may change the world.
    std::vector<std::pair<BoxCollider*, BoxCollider*>> begun;
    auto lookup = [this](uint64_t id) -> BoxCollider* {
        for (BoxCollider* c : colliders_)
            if (c->physicsId() == id) return c;
        return nullptr;
    };
    for (const auto& p : scratch_)
        if (!std::binary_search(touching_.begin(), touching_.end(), p)) begun.emplace_back(lookup(p.first), lookup(p.second));
    touching_.swap(scratch_);

    if (begun.empty()) return;
    std::vector<Ref<BoxCollider>> refs;
    refs.reserve(begun.size() * 2);
    for (auto& [a, b] : begun) {
        refs.push_back(a->SelfRef<BoxCollider>());
        refs.push_back(b->SelfRef<BoxCollider>());
    }
    for (size_t i = 0; i < refs.size(); i += 2) {
        BoxCollider* a = refs[i].Get();
        BoxCollider* b = refs[i + 1].Get();
        if (!a || !b) continue;
        if (!a->gameObject().IsDestroyPending() && !b->gameObject().IsDestroyPending())
            scene.DispatchTriggerEnter(a->gameObject(), *b);
        if (!a->gameObject().IsDestroyPending() && !b->gameObject().IsDestroyPending())
            scene.DispatchTriggerEnter(b->gameObject(), *a);
    }
}

}  // namespace engine
