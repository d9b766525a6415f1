// Transform math through the parent chain, activation and component attachment.
#include "engine/scene/object.h"

#include "engine/core/check.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace engine {

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene) {}
GameObject::~GameObject() = default;

void GameObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    const std::string before = std::exchange(tag_, std::move(tag));
    scene_->Retagged(*this, before);
}

void GameObject::MissingComponent(std::string_view className, const char* file, int line) const {
    const std::string message = "\"" + name + "\" has no " + std::string(className);
    CheckFailed("Require", message.c_str(), file, line);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    RefreshHierarchy();
}

void GameObject::RefreshHierarchy() {
    const bool live = activeInHierarchy();
    if (live && !scene_->building_) scene_->Awaken(*this);
    // By index, and through a reference held on the component: OnEnable/OnDisable may add components.
    for (size_t k = 0; k < components_.size(); ++k) {
        Component& c = *components_[k];
        if (c.awoken_) c.Refresh();
    }
    // Children may change while components react; walk a copy.
    const std::vector<GameObject*> kids = children_;
    for (GameObject* k : kids)
        if (k->parent_ == this && k->active_) k->RefreshHierarchy();
}

bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this || (parent && parent->IsDescendantOf(this))) {
        if (parent == parent_ && parent_) {
            // Already a child: move to the end, as a re-parent does.
            auto& sib = parent_->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
            sib.push_back(this);
        }
        return;
    }
    const Vec3 worldPos = Position();
    const Vec3 worldRot = EulerAngles();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    const bool wasLive = activeInHierarchy();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    WorldMoved();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles(worldRot);
    }
    if (wasLive != activeInHierarchy()) RefreshHierarchy();
}

void GameObject::MarkMoved() {
    worldStale_ = true;
    for (BoxCollider* c : colliders_) c->ObjectMoved();
    for (GameObject* c : children_) c->WorldMoved();
}

namespace {

/// A world matrix's stamp: one counter serves every object (and every runtime in the process), so
/// bounds kept for one matrix can never pass for another object's, or for this one's made again.
/// Each thread takes a block of stamps at a time, so a matrix made costs no atomic operation.
uint64_t NewStamp() {
    constexpr uint64_t kBlock = 1 << 16;
    static std::atomic<uint64_t> taken{0};
    thread_local uint64_t next = 0, end = 0;
    if (next == end) {
        next = taken.fetch_add(kBlock, std::memory_order_relaxed) + 1;  // 0 stands for none
        end = next + kBlock;
    }
    return next++;
}

}  // namespace

const Mat4& GameObject::MakeWorldMatrix() const {
    const Vec3 e = localEulerAngles_;
    const Mat4* parent = parent_ ? &parent_->WorldMatrix() : nullptr;
    worldUnturned_ = e.x == 0 && e.y == 0 && e.z == 0 && (!parent_ || parent_->worldUnturned_);
    if (parent && worldUnturned_) {
        // The product's sums without their zero terms: the same matrix.
        const float* p = parent->m;
        const Vec3 s = localScale_, t = localPosition_;
        world_ = Mat4{};
        world_.m[0] = p[0] * s.x;
        world_.m[5] = p[5] * s.y;
        world_.m[10] = p[10] * s.z;
        world_.m[12] = p[0] * t.x + p[12];
        world_.m[13] = p[5] * t.y + p[13];
        world_.m[14] = p[10] * t.z + p[14];
    } else {
        world_ = parent ? parent->TimesAffine(LocalMatrix()) : LocalMatrix();
    }
    worldStamp_ = NewStamp();
    worldStale_ = false;
    return world_;
}

Vec3 GameObject::Position() const {
    if (!parent_) return localPosition_;
    return parent_->WorldMatrix().TransformPoint(localPosition_);
}

void GameObject::SetPosition(Vec3 world) {
    SetLocalPosition(parent_ ? parent_->WorldMatrix().InverseAffine().TransformPoint(world) : world);
}

Vec3 GameObject::EulerAngles() const {
    Vec3 e = localEulerAngles_;
    for (const GameObject* o = parent_; o; o = o->parent_) e = e + o->localEulerAngles_;
    return e;
}

void GameObject::SetEulerAngles(Vec3 world) {
    Vec3 e = world;
    for (const GameObject* o = parent_; o; o = o->parent_) e = e - o->localEulerAngles_;
    SetLocalEulerAngles(e);
}

void GameObject::Attach(std::shared_ptr<Component> c) {
    c->object_ = this;
    c->slot_ = static_cast<uint32_t>(components_.size());
    Component& comp = *c;
    components_.push_back(std::move(c));
    scene_->ComponentAdded(comp);
    if (!scene_->building_ && activeInHierarchy()) {
        comp.awoken_ = true;
        comp.Awake();
        comp.Refresh();
    }
}

}  // namespace engine
