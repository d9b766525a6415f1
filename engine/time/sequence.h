// Timed sequences: C++20 coroutines owned by a component, resumed by the scene's frame loop.
//
//   Sequence Blink() { Show(); co_await Wait(0.5); Hide(); }
//   StartSequence(Blink());
//
// Starting a sequence runs its first step at once. `co_await Wait(t)` resumes it in the first frame
// whose time is at or after the start of the wait plus t (never in the frame it began waiting);
// `co_await NextFrame()` resumes it in the next frame. Stopping it, disabling its owner's object or
// destroying its owner ends it without resuming.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Sequence {
public:
    struct promise_type {
        double waitSeconds = 0;  ///< requested by the latest Wait; negative means "one frame"
        Sequence get_return_object() { return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    /// Hands the coroutine over to a scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

/// Suspends the sequence for a number of seconds of game time.
struct Wait {
    double seconds;
    explicit Wait(double s) : seconds(s < 0 ? 0 : s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { h.promise().waitSeconds = seconds; }
    void await_resume() const noexcept {}
};

/// Suspends the sequence until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { h.promise().waitSeconds = -1; }
    void await_resume() const noexcept {}
};

/// Names one started sequence so that its owner can stop it; 0 is none.
using SequenceId = uint64_t;

}  // namespace engine
