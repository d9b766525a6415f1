// The scene's list of running sequences and when each may resume.
#pragma once

#include "engine/time/sequence.h"

#include <cstdint>
#include <vector>

namespace engine {

class Component;

class SequenceScheduler {
public:
    ~SequenceScheduler();

    /// Runs the first step now; keeps the sequence if it waits. `frame` and `time` are the current frame's.
    SequenceId Start(const Component* owner, Sequence sequence, int64_t frame, double time);
    /// Ends one sequence without resuming it; safe from inside that sequence.
    void Stop(SequenceId id);
    /// Ends every sequence of an owner.
    void StopAll(const Component* owner);
    [[nodiscard]] bool IsRunning(SequenceId id) const;
    [[nodiscard]] int CountOf(const Component* owner) const;

    /// Resumes every sequence whose wait is over in this frame.
    void Step(int64_t frame, double time);

private:
    struct Entry {
        SequenceId id;
        const Component* owner;
        Sequence::Handle handle;
        int64_t earliestFrame;  ///< never resumes before this frame
        double resumeAt;        ///< game time at which the wait is over
        bool running = false;
        bool stopped = false;
    };

    void Resume(Entry& e, int64_t frame, double time);
    void Compact();

    std::vector<Entry> entries_;
    SequenceId nextId_ = 1;
    int depth_ = 0;  ///< > 0 while a sequence step runs: removals are deferred
};

}  // namespace engine
