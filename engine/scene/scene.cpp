// Object creation and destruction, the load-time creation pass and the per-frame component passes.
// Passes walk objects and components by index: lists may grow while they are walked, and nothing
// is removed from them before the end-of-frame destruction.
#include "engine/scene/scene.h"

#include "engine/physics/collider.h"
#include "engine/scene/runtime.h"

#include <algorithm>
#include <iterator>

namespace engine {

Scene::Scene(Runtime* runtime, std::string name, uint64_t seed)
    : runtime_(runtime), name_(std::move(name)), random_(seed) {}

// Runs while the tweens, sequences and physics members still exist, so OnDestroy handlers can use
// them. After an earlier DestroyAll that left no objects, this second call has nothing to do.
Scene::~Scene() { DestroyAll(); }

const Screen& Scene::screen() const {
    // Static, so the returned reference stays valid after the call.
    static constexpr Screen kUnshown;
    return runtime_ ? runtime_->screen() : kUnshown;
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::make_shared<GameObject>(*this, std::move(name));
    GameObject& ref = *obj;
    // Serials rise in the order objects join objects_, and the binary searches in this class
    // depend on that. Reordering objects_, or inserting anywhere but at its end, would break them.
    ref.serial_ = nextSerial_++;
    objects_.push_back(std::move(obj));
    if (parent) ref.SetParent(parent, false);
    return ref;
}

// The parent is attached before EndBuild, so Awake already sees the final hierarchy, and under an
// inactive parent nothing is awoken here. Called inside another build, the copy's creation steps
// wait for the outermost EndBuild.
GameObject& Scene::Instantiate(const Prefab& prefab, GameObject* parent) {
    BeginBuild();
    GameObject& root = CreateObject(prefab.name, nullptr);
    if (prefab.build) prefab.build(root);
    if (parent) root.SetParent(parent, false);
    EndBuild(false);
    return root;
}

void Scene::BeginBuild() {
    // Only the outermost build records where its objects begin; nested ones just raise the depth.
    if (building_++ == 0) buildFrom_ = objects_.size();
}

void Scene::EndBuild(bool runStarts) {
    if (--building_ > 0) return;
    // The end is fixed before the walk. A template instantiated by an Awake step runs its own
    // BeginBuild and EndBuild, the depth being 0 again, so its objects are awoken there.
    const size_t from = buildFrom_, to = objects_.size();
    for (size_t i = from; i < to && i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (o.activeInHierarchy()) Awaken(o);
    }
    if (runStarts) StartPending(from);
}

void Scene::Awaken(GameObject& o) {
    for (size_t k = 0; k < o.components_.size(); ++k) {
        Component& c = *o.components_[k];
        if (c.awoken_ || c.destroyed_) continue;
        // Set before the call, so an Awake that leads back here does not run twice.
        c.awoken_ = true;
        c.Awake();
        c.Refresh();
    }
}

void Scene::Destroy(GameObject& obj, double delay) {
    if (delay > 0) {
        delayed_.push_back({obj.SelfRef(), time_ + delay});
        return;
    }
    // The mark queues an object once however often it is destroyed. Parents enter the queue ahead
    // of their children and so are destroyed first.
    if (obj.destroyPending_) return;
    obj.destroyPending_ = true;
    pendingDestroy_.push_back(obj.SelfRef());
    for (GameObject* k : obj.children_) Destroy(*k);
}

std::vector<GameObject*> Scene::FindObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    const auto take = [&](GameObject* o) {
        if (o->CompareTag(tag) && o->activeInHierarchy() && !o->destroyPending_) out.push_back(o);
    };
    if (const auto list = tagged_.find(tag); list != tagged_.end()) {
        for (GameObject* o : list->second) take(o);
    } else if (tag == kUntaggedTag) {
        // Untagged objects have no list of their own, so this case walks the whole scene.
        for (const auto& o : objects_) take(o.get());
    }
    return out;
}

// Both lists stay sorted by serial. An object with serial 7 joining a list of 2, 5, 9 goes in
// before 9, so lookups keep creation order even when tags are set late.
void Scene::Retagged(GameObject& obj, const std::string& before) {
    const auto bySerial = [](const GameObject* o, uint64_t serial) { return o->serial_ < serial; };
    if (before != kUntaggedTag) {
        auto& list = tagged_[before];
        if (const auto at = std::lower_bound(list.begin(), list.end(), obj.serial_, bySerial);
            at != list.end() && *at == &obj)
            list.erase(at);
    }
    if (obj.tag() != kUntaggedTag) {
        auto& list = tagged_[obj.tag()];
        list.insert(std::lower_bound(list.begin(), list.end(), obj.serial_, bySerial), &obj);
    }
}

void Scene::BeginFrame(int64_t frame, double time, double dt) {
    frame_ = frame;
    time_ = time;
    dt_ = dt;
}

void Scene::StepPhysics() { physics_.Step(*this, dt_); }

void Scene::StartPending(size_t from) {
    // By index: a start step may add objects and components, which start in this same pass.
    for (size_t i = from; i < objects_.size(); ++i) {
        // Stays valid if a start step makes objects_ grow, because the vector moves only the
        // pointers and not the objects.
        auto& comps = objects_[i]->components_;
        for (size_t k = 0; k < comps.size(); ++k) {
            Component& c = *comps[k];
            if (c.live_ && !c.started_) {
                c.started_ = true;
                c.Start();
            }
        }
    }
}

void Scene::ComponentAdded(Component& added) {
    // A component on the newest object belongs at the end of a class list and is appended. On an
    // older object it would break the order, so the list is marked stale and rebuilt when next
    // asked for.
    for (auto& list : classLists_)
        if (list) list->Added(added, &added.gameObject() == objects_.back().get());
}

void Scene::LetGoOfDestroyed() {
    // A parent of many destroyed children is named once per child: each is walked once.
    std::sort(destroyedParents_.begin(), destroyedParents_.end());
    destroyedParents_.erase(std::unique(destroyedParents_.begin(), destroyedParents_.end()), destroyedParents_.end());
    // A parent noted here may have been destroyed later in the same pass. Its pointer still holds,
    // since objects_ lets go of objects only at the end.
    for (GameObject* parent : destroyedParents_)
        std::erase_if(parent->children_, [](const GameObject* k) { return k->destroyed_; });
    destroyedParents_.clear();
    const uint64_t from = oldestDestroyed_;
    oldestDestroyed_ = UINT64_MAX;
    updating_.LeaveDestroyed(from);
    lateUpdating_.LeaveDestroyed(from);
    for (auto& list : classLists_)
        if (list) list->LeaveDestroyed(from);
    for (auto& [tag, list] : tagged_) {
        // With serials 1, 4, 6, 9 and 6 the oldest destroyed, the walk starts at 6 and leaves 1
        // and 4 untouched.
        const auto first = std::lower_bound(list.begin(), list.end(), from,
                                            [](const GameObject* o, uint64_t serial) { return o->serial_ < serial; });
        list.erase(std::remove_if(first, list.end(), [](const GameObject* o) { return o->destroyed_; }), list.end());
    }
    // Last: this frees the objects, which the walks above still read.
    const auto first = std::lower_bound(objects_.begin(), objects_.end(), from,
                                        [](const auto& o, uint64_t serial) { return o->serial_ < serial; });
    objects_.erase(std::remove_if(first, objects_.end(), [](const auto& o) { return o->destroyed_; }), objects_.end());
}

void Scene::ComponentLive(Component& c) {
    // If the next start pass would begin at serial 12 and a component on object 5 comes to life,
    // it now begins at 5.
    if (!c.started_) startFrom_ = std::min(startFrom_, c.gameObject().serial_);
    updating_.Join(c);
    lateUpdating_.Join(c);
}

void Scene::UpdateComponents() {
    // Start steps of components that have not started, then the frame steps of those that have.
    if (startFrom_ != kNoneUnstarted) {
        const auto first = std::lower_bound(objects_.begin(), objects_.end(), startFrom_,
                                            [](const auto& o, uint64_t serial) { return o->serial_ < serial; });
        // Reset before the pass, so a component that a start step brings to life on an object
        // already walked lowers it again and is started next frame.
        startFrom_ = kNoneUnstarted;
        StartPending(static_cast<size_t>(first - objects_.begin()));
    }
    updating_.Run();
}

void Scene::StepTimers() {
    tweens_.Step(dt_);
    sequences_.Step(frame_, time_);
}

void Scene::LateUpdateComponents() { lateUpdating_.Run(); }

void Scene::DispatchTriggerEnter(GameObject& obj, BoxCollider& other) {
    for (size_t k = 0; k < obj.components_.size(); ++k) {
        Component& c = *obj.components_[k];
        // Tested at each turn, because an earlier handler may have disabled this component.
        if (c.live_) c.OnTriggerEnter(other);
    }
}

void Scene::ProcessDestroy() {
    // The tolerance absorbs rounding: ten steps of 0.1 add up to slightly less than 1, yet an
    // object due at 1 still goes in that frame.
    for (auto& d : delayed_)
        if (d.at <= time_ + 1e-7)
            if (GameObject* o = d.obj.Get()) Destroy(*o);
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                  [this](const Delayed& d) { return d.at <= time_ + 1e-7 || !d.obj; }),
                   delayed_.end());
    // Destroying may mark more objects (OnDestroy handlers); loop until the list is empty.
    bool any = false;
    while (!pendingDestroy_.empty()) {
        std::vector<Ref<GameObject>> batch;
        // Handlers that destroy more objects fill the emptied list, not the batch being walked;
        // the next round takes them.
        batch.swap(pendingDestroy_);
        for (auto& r : batch)
            if (GameObject* o = r.Get(); o && !o->destroyed_) {
                DestroyNow(*o);
                any = true;
            }
    }
    if (any) LetGoOfDestroyed();
}

void Scene::DestroyNow(GameObject& obj) {
    // By index: OnDisable and OnDestroy may add components to the object; those are destroyed too.
    auto& comps = obj.components_;
    // Every component is disabled and its sequences stopped before the first OnDestroy runs.
    // Components that were never awoken get neither call.
    for (size_t k = 0; k < comps.size(); ++k) {
        Component& c = *comps[k];
        c.destroyed_ = true;
        if (c.awoken_) c.Refresh();
        sequences_.StopAll(&c);
    }
    for (size_t k = 0; k < comps.size(); ++k) {
        Component& c = *comps[k];
        if (c.awoken_) c.OnDestroy();
    }
    // Taken out of its parent's children with the others of this pass, in one walk per parent.
    obj.destroyed_ = true;
    oldestDestroyed_ = std::min(oldestDestroyed_, obj.serial_);
    // A parent destroyed first has already cleared its children's parent pointers, so for a whole
    // subtree only the parent of its top object is noted.
    if (obj.parent_ && !obj.parent_->destroyed_) destroyedParents_.push_back(obj.parent_);
    obj.parent_ = nullptr;
    for (GameObject* k : obj.children_) k->parent_ = nullptr;
    obj.children_.clear();
    tweens_.StopAllOf(&obj);
}

void Scene::DestroyAll() {
    for (auto& o : objects_)
        if (!o->destroyPending_) {
            // All objects are marked before any handler runs, so tag lookups made during unloading
            // find none of them.
            o->destroyPending_ = true;
            pendingDestroy_.push_back(o->SelfRef());
        }
    delayed_.clear();
    ProcessDestroy();
}

// The clock advances by the previous frame's dt: steps of 0.1, 0.2 and 0.1 run at times 0, 0.1 and
// 0.3. The first call keeps the starting frame and time.
void Scene::Step(double dt) {
    if (!ownFrames_) {
        ownFrames_ = true;
    } else {
        frame_ += 1;
        time_ += dt_;
    }
    dt_ = dt;
    StepPhysics();
    UpdateComponents();
    StepTimers();
    LateUpdateComponents();
    ProcessDestroy();
}

}  // namespace engine
