// Scene replacement happens only between frames, so no component ever sees a half-built or
// half-destroyed scene. Each opened scene gets its own random generator seeded from the run's seed
// and the number of scenes opened before it, so a seed replays every scene of a run.
#include "engine/scene/runtime.h"

#include "engine/core/log.h"
#include "engine/services/trace.h"
#include "engine/store/json_store.h"
#include "engine/store/progress_store.h"

namespace engine {
namespace {
Runtime* current = nullptr;
}

Runtime::Runtime(RuntimeServices services, uint64_t seed, int scenesBefore)
    : services_(services), seed_(seed), scenesOpened_(scenesBefore) {
    current = this;
}

Runtime::~Runtime() {
    if (scene_) scene_->DestroyAll();
    scene_.reset();
    if (current == this) current = nullptr;
}

Runtime* Runtime::Current() { return current; }

Scene* Runtime::CurrentScene() { return current ? current->scene() : nullptr; }

void Runtime::AddScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

void Runtime::LoadScene(const std::string& name) {
    if (!inFrame_ && frame_ == 0 && !scene_) {
        OpenScene(name);
        return;
    }
    pendingScene_ = name;
}

std::shared_ptr<const AsyncLoad> Runtime::LoadSceneAsync(const std::string& name) {
    if (pendingScene_ == name) pendingScene_.clear();
    async_ = std::make_shared<AsyncLoad>();
    async_->sceneName = name;
    asyncFrames_ = 0;
    return async_;
}

void Runtime::OpenScene(const std::string& name) {
    pointer_.Reset();
    paused_ = false;
    if (scene_) scene_->DestroyAll();
    scene_.reset();
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        LogError("scene \"" + name + "\" does not exist");
        return;
    }
    const uint64_t sceneSeed = seed_ * 1000003ULL + static_cast<uint64_t>(scenesOpened_);
    ++scenesOpened_;
    scene_ = std::make_unique<Scene>(this, name, sceneSeed);
    current = this;
    scene_->BeginFrame(frame_, time_, 0);
    if (services_.trace) {
        services_.trace->SetClock(frame_, time_);
        services_.trace->Write().Add("scene", name);
    }
    scene_->BeginBuild();
    it->second(*scene_);
    scene_->EndBuild(true);
    if (onSceneOpened) onSceneOpened(name);
}

void Runtime::Step(double dt) {
    inFrame_ = true;
    if (services_.trace) services_.trace->SetClock(frame_, time_);
    if (async_ && !async_->isDone && !paused_) {
        ++asyncFrames_;
        async_->progress = std::min(1.0f, float(asyncFrames_) / kAsyncLoadFrames);
        if (asyncFrames_ >= kAsyncLoadFrames) {
            async_->isDone = true;
            pendingScene_ = async_->sceneName;
        }
    }
    keys_.clear();
    keys_.swap(keyQueue_);
    if (scene_) {
        Scene& s = *scene_;
        s.BeginFrame(frame_, time_, dt);
        pointer_.Dispatch(s);
        if (!paused_) {
            s.StepPhysics();
            s.UpdateComponents();
            s.StepTimers();
            s.LateUpdateComponents();
        }
        s.ProcessDestroy();
    }
    inFrame_ = false;
    if (paused_) {
        keys_.clear();
    } else {
        ++frame_;
        time_ += dt;
    }
    // What the frame wrote reaches the disk as one save, so a crash never keeps half of it; a scene
    // change waits for that save, so the level it opens is already the stored one.
    if (services_.store) services_.store->SaveRequested();
    if (services_.stats) services_.stats->SaveRequested();
    // The replacement belongs to the next frame's clock, as the first scene belongs to frame 0: its
    // start steps, waits and delays count from the frame in which it first plays.
    if (!pendingScene_.empty()) {
        const std::string next = std::move(pendingScene_);
        pendingScene_.clear();
        if (async_ && async_->isDone) async_.reset();
        OpenScene(next);
        // What the new scene's creation steps wrote.
        if (services_.store) services_.store->SaveRequested();
        if (services_.stats) services_.stats->SaveRequested();
    }
}

}  // namespace engine
