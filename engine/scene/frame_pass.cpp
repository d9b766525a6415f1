// Joining keeps the list in order, so a pass calls components exactly as a walk over every object
// and component would, without walking those that are not live.
#include "engine/scene/frame_pass.h"

#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <algorithm>

namespace engine {

std::pair<uint64_t, uint32_t> FramePass::Place(const Component* c) { return {c->gameObject().serial_, c->slot_}; }

bool FramePass::Listed(const Component& c) const { return late_ ? c.inLatePass_ : c.inPass_; }
void FramePass::SetListed(Component& c, bool listed) const { (late_ ? c.inLatePass_ : c.inPass_) = listed; }
bool FramePass::Stepless(const Component& c) const { return late_ ? c.noLateUpdate_ : c.noUpdate_; }

void FramePass::Join(Component& c) {
    if (Listed(c) || Stepless(c)) return;
    SetListed(c, true);
    if (list_.empty() || Place(list_.back()) < Place(&c)) {
        list_.push_back(&c);
        return;
    }
    const auto at = std::upper_bound(list_.begin(), list_.end(), Place(&c),
                                     [](const auto& place, const Component* k) { return place < Place(k); });
    const auto index = static_cast<size_t>(at - list_.begin());
    list_.insert(at, &c);
    if (running_ != kIdle && index <= running_) ++running_;
}

void FramePass::LeaveDestroyed(uint64_t from) {
    const auto first = std::lower_bound(list_.begin(), list_.end(), from,
                                        [](const Component* c, uint64_t serial) { return Place(c).first < serial; });
    list_.erase(std::remove_if(first, list_.end(),
                               [this](Component* c) {
                                   const bool gone = c->gameObject().destroyed_;
                                   if (gone) SetListed(*c, false);
                                   return gone;
                               }),
                list_.end());
}

void FramePass::Run() {
    // By index: steps may make components come to life, which join the list while it is walked.
    // A component is counted idle as it stood before its step (one found to have no step of its
    // own during it is let go a pass later).
    size_t idle = 0;
    const auto walk = [&](auto step) {
        for (running_ = 0; running_ < list_.size(); ++running_) {
            Component& c = *list_[running_];
            if (Stepless(c) || !c.live_) {
                ++idle;
            } else if (c.started_) {
                step(c);
            }
        }
    };
    if (late_)
        walk([](Component& c) { c.LateUpdate(); });
    else
        walk([](Component& c) { c.Update(); });
    running_ = kIdle;
    // Let go of the idle ones once they are a quarter of the list: a component that stops being
    // live for a moment (a view hidden and shown) is not taken out and put back each time.
    if (idle > 0 && idle * 4 >= list_.size())
        std::erase_if(list_, [this](Component* c) {
            const bool idleNow = Stepless(*c) || !c->live_;
            if (idleNow) SetListed(*c, false);
            return idleNow;
        });
}

}  // namespace engine
