// Entries are kept in start order and resumed in that order. A sequence that is stopped while one of
// the steps is running (its own or another's) is only marked, and swept once no step runs, because a
// coroutine must not be destroyed while it executes.
#include "engine/time/scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Sums of frame durations drift by a few ulps; a wait that is due within this margin is over.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

SequenceScheduler::~SequenceScheduler() {
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
}

SequenceId SequenceScheduler::Start(const Component* owner, Sequence sequence, int64_t frame, double time) {
    Sequence::Handle h = sequence.Release();
    if (!h) return 0;
    const SequenceId id = nextId_++;
    entries_.push_back({id, owner, h, frame, time, false, false});
    Resume(entries_.back(), frame, time);
    return id;
}

void SequenceScheduler::Resume(Entry& entry, int64_t frame, double time) {
    const SequenceId id = entry.id;
    Sequence::Handle h = entry.handle;
    entry.running = true;
    ++depth_;
    h.resume();
    --depth_;
    // The vector may have grown during the step: find the entry again.
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    it->running = false;
    if (h.done()) {
        it->stopped = true;
    } else {
        const double wait = h.promise().waitSeconds;
        it->earliestFrame = frame + 1;
        it->resumeAt = wait < 0 ? time : time + wait;
    }
    if (depth_ == 0) Compact();
}

void SequenceScheduler::Stop(SequenceId id) {
    for (Entry& e : entries_)
        if (e.id == id) e.stopped = true;
    if (depth_ == 0) Compact();
}

void SequenceScheduler::StopAll(const Component* owner) {
    for (Entry& e : entries_)
        if (e.owner == owner) e.stopped = true;
    if (depth_ == 0) Compact();
}

bool SequenceScheduler::IsRunning(SequenceId id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id && !e.stopped; });
}

int SequenceScheduler::CountOf(const Component* owner) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [owner](const Entry& e) { return e.owner == owner && !e.stopped; }));
}

void SequenceScheduler::Step(int64_t frame, double time) {
    // Only sequences that were waiting when the step began are resumed in it.
    const SequenceId last = nextId_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.id >= last || e.stopped || e.running) continue;
        if (frame < e.earliestFrame || time + kTimeEpsilon < e.resumeAt) continue;
        ++depth_;
        Resume(entries_[i], frame, time);
        --depth_;
    }
    Compact();
}

void SequenceScheduler::Compact() {
    auto dead = std::remove_if(entries_.begin(), entries_.end(), [](Entry& e) {
        if (!e.stopped || e.running) return false;
        e.handle.destroy();
        return true;
    });
    entries_.erase(dead, entries_.end());
}

}  // namespace engine
