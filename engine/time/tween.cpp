// Each tween samples a pure linear ease of its elapsed time; ping-pong passes run the ease backwards.
#include "engine/time/tween.h"

#include "engine/scene/object.h"

#include <algorithm>

namespace engine {

namespace {

void Apply(GameObject& obj, const TweenSpec& params, Vec3 from, float t) {
    if (params.heightOnly) {
        Vec3 p = obj.Position();
        p.y = Lerp(from.y, params.to.y, t);
        obj.SetPosition(p);
    } else {
        obj.SetPosition(Lerp(from, params.to, t));
    }
}

}  // namespace

TweenId TweenSystem::Start(TweenSpec params) {
    GameObject* obj = params.target.Get();
    if (!obj) return 0;
    const TweenId id = nextId_++;
    tweens_.push_back({id, std::move(params), obj, obj->Position()});
    return id;
}

void TweenSystem::Stop(TweenId id) {
    for (Tween& t : tweens_)
        if (t.id == id) t.stopped = true;
}

void TweenSystem::StopAllOf(const GameObject* target) {
    // By the address alone: a tween of a destroyed target that another object now has the address
    // of would end silently anyway.
    for (Tween& t : tweens_)
        if (t.key == target) t.stopped = true;
}

bool TweenSystem::IsRunning(TweenId id) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [id](const Tween& t) { return t.id == id && !t.stopped; });
}

void TweenSystem::Step(double dt) {
    const TweenId last = nextId_;
    std::vector<std::function<void()>> done;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween& tw = tweens_[i];
        if (tw.stopped || tw.id >= last) continue;
        GameObject* obj = tw.params.target.Get();
        if (!obj) {
            tw.stopped = true;
            continue;
        }
        tw.elapsed += dt;
        const double total = tw.params.duration * std::max(1, tw.params.loops);
        const bool finished = tw.elapsed + 1e-9 >= total;
        const double e = finished ? total : tw.elapsed;
        int pass = tw.params.duration > 0 ? static_cast<int>(e / tw.params.duration) : std::max(1, tw.params.loops);
        double within = tw.params.duration > 0 ? e - pass * tw.params.duration : 0;
        if (finished || within < 1e-9) {
            // The end of a pass: the value is that pass's end value.
            pass = std::max(0, pass - 1);
            within = tw.params.duration;
        }
        float t = tw.params.duration > 0 ? static_cast<float>(within / tw.params.duration) : 1.0f;
        if (tw.params.pingPong && pass % 2 == 1) t = 1.0f - t;
        Apply(*obj, tw.params, tw.from, t);
        if (finished) {
            tw.stopped = true;
            if (tw.params.onComplete) done.push_back(std::move(tw.params.onComplete));
        }
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.stopped; }),
                  tweens_.end());
    // Callbacks run after the sweep so they may start or stop tweens freely.
    for (auto& f : done) f();
}

}  // namespace engine
