// The base of the scene-wide managers: a class-wide accessor that finds, never creates, the manager.
#pragma once

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace game {

template <class T>
class Singleton : public engine::Component {
public:
    /// The manager of the loaded scene, or none: every caller checks, and without one skips what it
    /// needed it for. After the first request of a scene this costs one lock and one liveness test;
    /// the scene is searched only while the cache is empty. Two or more active managers of one class
    /// log an error and yield none for that request.
    static T* Instance() {
        std::lock_guard<AccessorLock> guard(_lock);
        if (T* cached = _instance.Get()) return cached;
        ++_searches;
        engine::Scene* scene = engine::Scene::Loaded();
        T* found = scene ? scene->FindFirstActive<T>() : nullptr;
        _instance = found ? found->template SelfRef<T>() : engine::Ref<T>{};
        if (scene && scene->CountActive<T>() >= 2) {
            engine::LogError(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                "Reopening the Init scene and destroying all instances");
            return nullptr;
        }
        return found;
    }

    /// How many times the scene has been searched (the cache was empty); for tests of the cache.
    static int SearchCount() { return _searches; }

private:
    static inline engine::Ref<T> _instance;
    /// Requests come from the frame loop's thread, so the lock is never found taken in a game:
    /// taking it is one atomic exchange, and a second thread would wait its turn.
    class AccessorLock {
    public:
        void lock() {
            while (taken_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
        }
        void unlock() { taken_.clear(std::memory_order_release); }

    private:
        std::atomic_flag taken_;
    };
    static inline AccessorLock _lock;
    static inline int _searches = 0;
};

}  // namespace game
