// The base of the scene-wide managers: a class-wide accessor that finds, never creates, the manager.
#pragma once

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"

#include <mutex>

namespace game {

template <class T>
class Singleton : public engine::Component {
public:
    /// The manager of the loaded scene, or none: every caller checks, and without one skips what it
    /// needed it for. After the first request of a scene this costs one lock and one liveness test;
    /// the scene is searched only while the cache is empty. Two or more active managers of one class
    /// log an error and yield none for that request.
    static T* Instance() {
        std::lock_guard<std::mutex> guard(_lock);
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
    static inline std::mutex _lock;
    static inline int _searches = 0;
};

}  // namespace game
