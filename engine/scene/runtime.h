// The runtime plays one scene at a time: it registers named scenes, loads and replaces them, and runs
// the frame in the engine's order:
//   1. pointer input, dispatched to UI handlers; the keys queued since the last frame become the
//      frame's keys (Keys()), which components read in their frame step
//   2. physics: trigger contacts that began since the last frame
//   3. every enabled component's frame step (start steps first for those that have not started)
//   4. tweens advance; timed sequences whose wait is over resume
//   5. late steps (cameras)
//   6. deferred destruction; the frame's store writes saved as one; a requested scene replacement
//      (the platform then draws)
// A paused runtime runs step 1 alone (so an overlay can be used) and then the deferred destruction and
// scene replacement: its clock stands still, no frame is counted and the frame's keys are dropped.
#pragma once

#include "engine/scene/scene.h"
#include "engine/ui/pointer.h"
#include "engine/ui/screen.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ProgressStore;
class JsonStore;
class Analytics;
class Trace;

/// Builds the objects of a named scene into an empty scene.
using SceneBuilder = std::function<void(Scene&)>;

/// An asynchronous scene load: progress runs from 0 to 1, then the scene replaces the current one.
struct AsyncLoad {
    std::string sceneName;
    float progress = 0;
    bool isDone = false;
};

struct RuntimeServices {
    ProgressStore* store = nullptr;
    Analytics* analytics = nullptr;
    Trace* trace = nullptr;             ///< optional
    ProgressStore* settings = nullptr;  ///< the player's settings, kept apart from progress; optional
    JsonStore* stats = nullptr;         ///< the player's stats (stars, best times, ...) beside the progress; optional
};

class Runtime {
public:
    static constexpr int kAsyncLoadFrames = 24;  ///< frames an asynchronous load takes to complete
    /// The longest frame a platform steps (s): a window cuts longer real frames to it, and headless
    /// runs take no longer one, so whatever moves per frame can be bounded by speed × this.
    static constexpr double kLongestFrameSeconds = 0.1;

    /// `scenesBefore` counts scenes as opened before the first one: a replay of a scene that a longer
    /// run opened later gives it the random generator it had there.
    Runtime(RuntimeServices services, uint64_t seed, int scenesBefore = 0);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The runtime whose scene is loaded (the one made or opening a scene last); the game's
    /// class-wide lookups go through it. None while no runtime lives.
    [[nodiscard]] static Runtime* Current();
    /// The current runtime's scene; none without a runtime or between its scenes.
    [[nodiscard]] static Scene* CurrentScene();
    /// The first active, enabled component of class T in the current runtime's scene; none without one.
    template <class T>
    [[nodiscard]] static T* FindFirstActiveInCurrent() {
        const Scene* s = CurrentScene();
        return s ? s->FindFirstActive<T>() : nullptr;
    }

    void AddScene(const std::string& name, SceneBuilder builder);

    /// Replaces the loaded scene by `name` at the end of the current frame (at once before the first).
    /// The new scene is built on the clock of the frame it first plays, as the first scene is on frame 0.
    void LoadScene(const std::string& name);
    /// Begins an asynchronous load. An immediate request for the same scene still waiting is folded
    /// into it, so the scene opens once, when the load completes.
    std::shared_ptr<const AsyncLoad> LoadSceneAsync(const std::string& name);

    /// Runs one frame of dt seconds; while paused, only its pointer input (see the top of this file).
    void Step(double dt);

    /// Stops or restarts the game clock; takes effect for the rest of the frame. A new scene starts unpaused.
    void SetPaused(bool paused) { paused_ = paused; }
    [[nodiscard]] bool paused() const { return paused_; }

    [[nodiscard]] Scene* scene() const { return scene_.get(); }
    [[nodiscard]] int64_t frame() const { return frame_; }
    [[nodiscard]] double time() const { return time_; }
    [[nodiscard]] uint64_t seed() const { return seed_; }
    [[nodiscard]] int scenesOpened() const { return scenesOpened_; }

    /// The screen this game is shown on, in pixels: the window's as the platform last set it, or a
    /// headless run's (its record's, then its script's screen commands). What lays out and projects
    /// the scene reads it.
    [[nodiscard]] const Screen& screen() const { return screen_; }
    void SetScreen(Screen screen) { screen_ = screen; }

    [[nodiscard]] PointerRouter& pointer() { return pointer_; }
    /// Keys typed on a keyboard-like control this frame ("A", "BACK", ...), in order.
    void QueueKey(std::string key) { keyQueue_.push_back(std::move(key)); }
    [[nodiscard]] const std::vector<std::string>& keysThisFrame() const { return keys_; }

    [[nodiscard]] ProgressStore& store() const { return *services_.store; }
    [[nodiscard]] Analytics& analytics() const { return *services_.analytics; }
    [[nodiscard]] Trace* trace() const { return services_.trace; }
    /// The settings store, or none (tests and tools without one read defaults).
    [[nodiscard]] ProgressStore* settings() const { return services_.settings; }
    /// The stats store, or none (tests, tools and a ghost's race played ahead keep no stats).
    [[nodiscard]] JsonStore* stats() const { return services_.stats; }

    /// Called after a scene has been opened (its start steps have run).
    std::function<void(const std::string&)> onSceneOpened;

private:
    void OpenScene(const std::string& name);

    RuntimeServices services_;
    uint64_t seed_;
    std::map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> scene_;
    std::string pendingScene_;
    std::shared_ptr<AsyncLoad> async_;
    int asyncFrames_ = 0;
    PointerRouter pointer_;
    Screen screen_;
    std::vector<std::string> keyQueue_, keys_;
    int64_t frame_ = 0;
    double time_ = 0;
    bool inFrame_ = false;
    bool paused_ = false;
    int scenesOpened_ = 0;
};

}  // namespace engine
