// The base of everything that lives on a scene object and is called by the frame loop.
//
// Lifecycle, in the order the engine calls it:
//
// | moment      | when                                                                              |
// |-------------|-----------------------------------------------------------------------------------|
// | Awake       | once, when the component is created (or its object first becomes active)          |
// | OnEnable    | each time it becomes enabled on an active object (right after Awake the first time)|
// | Start       | once, before its first Update (in a loading scene: after every Awake and OnEnable)|
// | Update      | every frame while enabled                                                         |
// | LateUpdate  | every frame, after every Update, tween and sequence of the frame                  |
// | OnTriggerEnter | when one of its object's colliders begins a trigger contact                    |
// | OnDisable   | when it is disabled, its object deactivated, or before it is destroyed            |
// | OnDestroy   | once, when its object is destroyed (end of frame)                                 |
//
// Disabling stops the component's timed sequences. A component's live binding, if it has one, is
// bound just before each OnEnable and unbound just before each OnDisable. A class that has no Update
// or LateUpdate of its own is called once at most: the base steps tell the scene to leave the
// component out of its passes (so an override never calls them).
#pragma once

#include "engine/core/ref.h"
#include "engine/time/sequence.h"

#include <memory>

namespace engine {

class GameObject;
class Scene;
class BoxCollider;

/// What follows a component's live state (the game's bus subscriptions): `Bind` runs just before each
/// OnEnable, `Unbind` just before each OnDisable. A binding that goes first unlinks itself.
class LiveBinding {
public:
    virtual void Bind() = 0;
    virtual void Unbind() = 0;

protected:
    LiveBinding() = default;
    ~LiveBinding() = default;
    LiveBinding(const LiveBinding&) = delete;
    LiveBinding& operator=(const LiveBinding&) = delete;
};

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    [[nodiscard]] GameObject& gameObject() const { return *object_; }
    [[nodiscard]] Scene& scene() const;

    [[nodiscard]] bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object that is active in the hierarchy, and past its creation step.
    [[nodiscard]] bool isActiveAndEnabled() const { return live_; }

    /// A weak reference to this component as its own class.
    template <class T>
    [[nodiscard]] Ref<T> SelfRef() {
        return Ref<T>(std::dynamic_pointer_cast<T>(shared_from_this()));
    }

    /// Links `binding` to this component's live state (one at most; none unlinks). Linked before the
    /// component is added to its object, as a member is, it is bound each time the component goes live.
    void SetLiveBinding(LiveBinding* binding);

    /// Runs the sequence's first step now; it then resumes from the frame loop.
    SequenceId StartSequence(Sequence sequence);
    void StopSequence(SequenceId id);
    void StopAllSequences();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnTriggerEnter(BoxCollider& /*other*/) {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class FramePass;

    /// Brings the live state in line with enabled and the object's activity, calling OnEnable/OnDisable.
    void Refresh();

    GameObject* object_ = nullptr;
    LiveBinding* binding_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    bool destroyed_ = false;
    bool noUpdate_ = false;      ///< its class has no Update
    bool noLateUpdate_ = false;  ///< its class has no LateUpdate
    bool inPass_ = false;        ///< listed in the scene's Update pass
    bool inLatePass_ = false;    ///< listed in the scene's LateUpdate pass
    uint32_t slot_ = 0;          ///< its place among its object's components
};

}  // namespace engine
