// Enabling, disabling and the component's share of the scene's sequence scheduler.
#include "engine/scene/component.h"

#include "engine/scene/object.h"
#include "engine/scene/scene.h"

#include "engine/core/check.h"

namespace engine {

Scene& Component::scene() const { return object_->scene(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (awoken_) Refresh();
}

void Component::SetLiveBinding(LiveBinding* binding) {
    SPELLRACE_ASSERT(!binding || !binding_, "a component has one live binding at most");
    binding_ = binding;
}

// The passes skip the component from now on; the next time they are made it is left out.
void Component::Update() { noUpdate_ = true; }
void Component::LateUpdate() { noLateUpdate_ = true; }

void Component::Refresh() {
    const bool want = enabled_ && !destroyed_ && object_->activeInHierarchy();
    if (want == live_) return;
    live_ = want;
    if (want) scene().ComponentLive(*this);
    if (want) {
        if (binding_) binding_->Bind();
        OnEnable();
    } else {
        StopAllSequences();
        if (binding_) binding_->Unbind();
        OnDisable();
    }
}

SequenceId Component::StartSequence(Sequence sequence) {
    // A component that is not live cannot run sequences (it would never be stopped by its disabling).
    if (!live_) return 0;
    Scene& s = scene();
    return s.sequences().Start(this, std::move(sequence), s.frame(), s.time());
}

void Component::StopSequence(SequenceId id) { scene().sequences().Stop(id); }
void Component::StopAllSequences() { scene().sequences().StopAll(this); }

}  // namespace engine
