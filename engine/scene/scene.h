// A scene owns its objects and the per-scene systems: sequences, tweens, physics, random numbers.
#pragma once

#include "engine/core/random.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/frame_pass.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/time/scheduler.h"
#include "engine/time/tween.h"
#include "engine/ui/screen.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Runtime;

class Scene {
public:
    Scene(Runtime* runtime, std::string name, uint64_t seed);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    /// The runtime that plays this scene; none for a scene driven by hand in a test (which may name
    /// a runtime to be shown on its screen).
    [[nodiscard]] Runtime* runtime() const { return runtime_; }
    /// The screen the scene is shown on: its runtime's, or a screen of the default size without one.
    [[nodiscard]] const Screen& screen() const;

    // Objects --------------------------------------------------------------------------------------
    /// A new, active, empty object (the last child of `parent`, or a root).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    /// Copies a template: its components are created and enabled inside this call; Start comes
    /// before their first frame. Local values of the template are kept under `parent`.
    GameObject& Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
    /// Destroys the object and its children at the end of the frame, or `delay` seconds later.
    void Destroy(GameObject& obj, double delay = 0);

    [[nodiscard]] const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
    /// Active objects with this tag, in creation order. Objects are kept by tag, so a look for a
    /// tag passes only the objects that have it (all objects for the untagged ones).
    [[nodiscard]] std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
    /// The first active, enabled component of class T in object order.
    template <class T>
    [[nodiscard]] T* FindFirstActive() const {
        for (const auto& o : objects_)
            for (const auto& c : o->components_)
                if (c->isActiveAndEnabled())
                    if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    /// Every component of class T in object and component order, enabled or not. The list is made
    /// on the first call and then kept up to date as components come and go, for lookups made every
    /// frame (a component added to an object other than the newest makes it again).
    template <class T>
    [[nodiscard]] const std::vector<T*>& ComponentsOfClass() const {
        const size_t index = ClassIndex<T>();
        if (index >= classLists_.size()) classLists_.resize(index + 1);
        auto& slot = classLists_[index];
        if (!slot) slot = std::make_unique<ClassList<T>>();
        auto& cache = static_cast<ClassList<T>&>(*slot);
        if (cache.stale) {
            cache.stale = false;
            cache.list.clear();
            for (const auto& o : objects_)
                if (!o->destroyed_)
                    for (const auto& c : o->components_)
                        if (auto* t = ComponentCast<T>(c.get())) cache.list.push_back(t);
        }
        return cache.list;
    }
    template <class T>
    [[nodiscard]] int CountActive() const {
        int n = 0;
        for (const auto& o : objects_)
            for (const auto& c : o->components_)
                if (c->isActiveAndEnabled() && ComponentCast<T>(c.get())) ++n;
        return n;
    }

    // Systems --------------------------------------------------------------------------------------
    [[nodiscard]] Random& random() { return random_; }
    [[nodiscard]] SequenceScheduler& sequences() { return sequences_; }
    [[nodiscard]] TweenSystem& tweens() { return tweens_; }
    [[nodiscard]] PhysicsWorld& physics() { return physics_; }

    // Time -----------------------------------------------------------------------------------------
    [[nodiscard]] double time() const { return time_; }
    [[nodiscard]] double deltaTime() const { return dt_; }
    [[nodiscard]] int64_t frame() const { return frame_; }

    // Loading and the frame, called by the runtime (or a test) ------------------------------------
    /// Builds objects without running their creation steps until the matching EndBuild.
    void BeginBuild();
    /// Creates and enables every component built since BeginBuild, object by object; then, for a
    /// scene that is loading, runs every start step.
    void EndBuild(bool runStarts);
    void BeginFrame(int64_t frame, double time, double dt);
    void StepPhysics();
    void UpdateComponents();
    void StepTimers();  ///< tweens, then sequences
    void LateUpdateComponents();
    void ProcessDestroy();
    /// Disables and destroys every object (scene unloading).
    void DestroyAll();

    /// One whole frame in the engine's order, without input. For tests and tools.
    void Step(double dt);

    void DispatchTriggerEnter(GameObject& obj, BoxCollider& other);

private:
    friend class GameObject;
    friend class Component;

    void Awaken(GameObject& obj);
    /// The object's tag changed from `before`: it moves to its new tag's list.
    void Retagged(GameObject& obj, const std::string& before);
    void DestroyNow(GameObject& obj);
    /// Runs the start step of every live, unstarted component of the objects from index `from` on.
    void StartPending(size_t from);

    Runtime* runtime_;
    std::string name_;
    std::vector<std::shared_ptr<GameObject>> objects_;
    struct Delayed {
        Ref<GameObject> obj;
        double at;
    };
    std::vector<Delayed> delayed_;
    std::vector<Ref<GameObject>> pendingDestroy_;
    Random random_;
    SequenceScheduler sequences_;
    TweenSystem tweens_;
    PhysicsWorld physics_;
    int building_ = 0;
    size_t buildFrom_ = 0;
    double time_ = 0;
    double dt_ = 0;
    int64_t frame_ = 0;
    bool ownFrames_ = false;  ///< frame counting when driven by Step without a runtime
    FramePass updating_{false}, lateUpdating_{true};
    /// A component came.
    void ComponentAdded(Component& added);
    /// Lets go of every object destroyed since the last time: out of its parent's children, the frame
    /// passes, the class lists and the scene, each in one walk from the oldest of them on (all are in
    /// the order objects are made), so destroying n objects costs O(n) plus the objects made after.
    void LetGoOfDestroyed();
    std::vector<GameObject*> destroyedParents_;  ///< parents whose children lists hold destroyed ones
    /// The objects of each tag but the untagged one, in creation order (destroyed ones until they
    /// are let go of).
    std::map<std::string, std::vector<GameObject*>, std::less<>> tagged_;
    uint64_t oldestDestroyed_ = UINT64_MAX;  ///< the serial of the oldest object destroyed since
    struct ClassListBase {
        virtual ~ClassListBase() = default;
        virtual void Added(Component& c, bool onNewestObject) = 0;
        /// Lets go of the components of destroyed objects, none of them older than `from` (a serial).
        virtual void LeaveDestroyed(uint64_t from) = 0;
        bool stale = true;
    };
    template <class T>
    struct ClassList final : ClassListBase {
        std::vector<T*> list;
        void Added(Component& c, bool onNewestObject) override {
            if (stale) return;
            if (auto* t = ComponentCast<T>(&c)) {
                if (onNewestObject)
                    list.push_back(t);
                else
                    stale = true;
            }
        }
        void LeaveDestroyed(uint64_t from) override {
            const auto first = std::lower_bound(list.begin(), list.end(), from, [](const T* t, uint64_t serial) {
                return t->gameObject().serial_ < serial;
            });
            list.erase(std::remove_if(first, list.end(), [](const T* t) { return t->gameObject().destroyed_; }),
                       list.end());
        }
    };
    /// A number for each class whose list is asked for, the same in every scene, so that finding a
    /// list is an index (lists are asked for every frame).
    template <class T>
    [[nodiscard]] static size_t ClassIndex() {
        static const size_t index = nextClassIndex_++;
        return index;
    }
    static inline std::atomic<size_t> nextClassIndex_{0};
    mutable std::vector<std::unique_ptr<ClassListBase>> classLists_;  ///< by ClassIndex; none where not asked for
    /// Objects are numbered in the order they are made, which is their order in objects_.
    uint64_t nextSerial_ = 0;
    static constexpr uint64_t kNoneUnstarted = UINT64_MAX;
    /// Every live component of the objects made before this one has started.
    uint64_t startFrom_ = 0;
    /// A component came to life: it joins the frame passes, and if it has not started, the next
    /// start pass begins no later than its object.
    void ComponentLive(Component& c);
};

}  // namespace engine
