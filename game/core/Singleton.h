// The base of the scene-wide managers: a class-wide accessor that finds, never creates, the manager.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/component_cast.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace game {

namespace detail {
/// Requests come from the frame loop's thread, so the lock is never found taken in a game: taking it
/// is one atomic exchange, and a second thread would wait its turn.
class AccessorLock {
public:
    void lock() {
        while (taken_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
    }
    void unlock() { taken_.clear(std::memory_order_release); }

private:
    std::atomic_flag taken_;
};
/// One manager class's cache of its manager, and how often the scene was searched for it.
struct ManagerSlot {
    engine::Ref<engine::Component> instance;
    AccessorLock lock;
    int searches = 0;
};
/// With the slot's lock held and its cache empty: the current scene's first active, enabled component
/// in object order that `isManager` says is one, cached, or none when two or more are (logged as an
/// error). The same code for every manager class: only the class test is made per class, so a
/// manager's header need not bring the scene's.
engine::Component* SearchManager(ManagerSlot& slot, bool (*isManager)(engine::Component*));
}  // namespace detail

template <class T>
class Singleton : public engine::Component {
public:
    /// The manager of the loaded scene, or none: every caller checks, and without one skips what it
    /// needed it for. After the first request of a scene this costs one lock and one liveness test;
    /// the scene is searched only while the cache is empty. Two or more active managers of one class
    /// log an error and yield none for that request.
    static T* Instance() {
        std::lock_guard<detail::AccessorLock> guard(slot_.lock);
        if (engine::Component* cached = slot_.instance.Get()) return static_cast<T*>(cached);
        return static_cast<T*>(
            detail::SearchManager(slot_, [](engine::Component* c) { return engine::ComponentCast<T>(c) != nullptr; }));
    }

    /// How many times the scene has been searched (the cache was empty); for tests of the cache.
    static int SearchCount() { return slot_.searches; }

private:
    static inline detail::ManagerSlot slot_;
};

}  // namespace game
