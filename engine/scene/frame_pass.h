// The components one frame step (Update or LateUpdate) walks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Component;
class GameObject;

/// The live components whose class may have the step, in the order the scene made their objects
/// and, on one object, the order they were added. A component joins when it comes to life and is
/// let go some passes after it stops being live or is found to have no such step, so a crowd of
/// inactive or stepless components (hidden views, a tall stack's boxes) costs nothing a frame.
class FramePass {
public:
    explicit FramePass(bool late) : late_(late) {}
    FramePass(const FramePass&) = delete;
    FramePass& operator=(const FramePass&) = delete;

    /// A component came to life. One that joins during a pass ahead of the component being run is
    /// run in this pass; one behind it waits for the next.
    void Join(Component& c);
    /// Lets go of the components of destroyed objects, none older than the object numbered `from`,
    /// all in one walk (never during a pass).
    void LeaveDestroyed(uint64_t from);
    /// Calls the step of every live, started component listed, in order.
    void Run();

private:
    /// The order a walk over the scene's objects and their components meets them in.
    [[nodiscard]] static std::pair<uint64_t, uint32_t> Place(const Component* c);
    [[nodiscard]] bool Listed(const Component& c) const;
    void SetListed(Component& c, bool listed) const;
    [[nodiscard]] bool Stepless(const Component& c) const;

    bool late_;
    std::vector<Component*> list_;
    static constexpr size_t kIdle = static_cast<size_t>(-1);
    size_t running_ = kIdle;  ///< where the pass under way is
};

}  // namespace engine
