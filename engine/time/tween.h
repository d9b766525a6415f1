// Tweens: move an object's world position (or only its height) to a target over a duration, linearly.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class GameObject;

/// Names one tween so that it can be stopped; 0 is none.
using TweenId = uint64_t;

struct TweenSpec {
    Ref<GameObject> target;
    Vec3 to;
    bool heightOnly = false;  ///< only y moves; x and z keep following whatever else moves the object
    double duration = 0;      ///< seconds for one pass
    int loops = 1;            ///< passes in all
    bool pingPong = false;    ///< every second pass runs back to the start
    std::function<void()> onComplete;
};

/// Advances tweens once per frame. A tween whose target has been destroyed ends silently.
class TweenSystem {
public:
    /// Reads the start value now and returns the tween's id.
    TweenId Start(TweenSpec params);
    void Stop(TweenId id);
    /// Stops every tween that moves this object.
    void StopAllOf(const GameObject* target);
    [[nodiscard]] bool IsRunning(TweenId id) const;
    [[nodiscard]] size_t Count() const { return tweens_.size(); }

    /// Moves every tween on by dt seconds; tweens started during the step wait for the next one.
    void Step(double dt);

private:
    struct Tween {
        TweenId id;
        TweenSpec params;
        const GameObject* key;  ///< the target when it started, only compared, never followed
        Vec3 from;
        double elapsed = 0;
        bool stopped = false;
    };
    std::vector<Tween> tweens_;
    TweenId nextId_ = 1;
};

}  // namespace engine
