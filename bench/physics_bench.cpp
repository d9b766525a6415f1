// One frame of physics work on level 12's standard scene, and on the same tracks laid end to end
// up to ten times, to show how ray casts and trigger-contact detection grow with the colliders.
// And one second of the player's box running through diamonds that overlap each other, packed into
// three units of track or piled at one spot, each taken as the box touches it, to show how the cost
// grows with the diamonds (and their many overlaps).
//
// A frame's ray casts are the runners' own: a forward and a downward ray of 0.7 units from height
// 0.5, in both lanes, at a point that moves along the track from one frame to the next. A frame's
// contact detection is one physics step at 1/60 s. Each row's name carries its collider count.
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/services/analytics.h"
#include "engine/store/progress_store.h"
#include "game/level/ContentDir.h"
#include "game/level/GameScenes.h"
#include "game/level/LevelData.h"
#include "game/track/Pickup.h"

#include <benchmark/benchmark.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kLevel = 12;
constexpr float kRayHeight = 0.5f;
constexpr float kRayReach = 0.7f;
constexpr float kFrameAdvance = 4.0f / 60;  ///< a runner at speed 4, one frame
constexpr double kDt = 1.0 / 60;

/// The track repeated `copies` times: each copy's obstacles and diamonds follow the previous
/// copy's stretch to the finish line; the finish and the level end move to the last copy.
void Tile(game::TrackData& track, int copies) {
    const float length = track.finish;
    const auto obstacles = track.obstacles;
    const auto diamonds = track.diamonds;
    for (int k = 1; k < copies; ++k) {
        for (auto o : obstacles) track.obstacles.push_back({o.z + k * length, o.nbrboxes});
        for (auto d : diamonds) track.diamonds.push_back({d.z + k * length, d.y});
    }
    const float dz = (copies - 1) * length;
    track.finish += dz;
    for (auto& o : track.levelEnd.obstacles) o.z += dz;
    for (auto& b : track.levelEnd.bonus) b.z += dz;
    track.levelEnd.end += dz;
}

game::LevelData TiledLevel(int copies) {
    game::LevelData level = game::LoadLevel(game::ContentDir(), kLevel);
    level.ramp.start.z += (copies - 1) * level.player.finish;
    Tile(level.player, copies);
    Tile(level.ai, copies);
    return level;
}

/// A runtime playing the standard scene of a tiled level 12, opened and started.
class TrackWorld {
public:
    explicit TrackWorld(int copies)
        : level_(TiledLevel(copies)), runtime_(engine::RuntimeServices{&store_, &analytics_, nullptr}, 1) {
        runtime_.AddScene("Level12", [this](engine::Scene& s) { game::BuildLevelScene(s, level_); });
        runtime_.LoadScene("Level12");
    }

    [[nodiscard]] engine::Scene& scene() const { return *runtime_.scene(); }
    [[nodiscard]] engine::PhysicsWorld& physics() const { return scene().physics(); }
    [[nodiscard]] const game::LevelData& level() const { return level_; }

private:
    engine::LogSinkScope quiet_{[](engine::LogLevel, std::string_view) {}};
    engine::ProgressStore store_;
    engine::RecordingAnalytics analytics_;
    game::LevelData level_;
    engine::Runtime runtime_;
};

void RaycastFrame(benchmark::State& state, int copies) {
    const TrackWorld world(copies);
    const engine::PhysicsWorld& physics = world.physics();
    const float lanes[] = {world.level().player.x, world.level().ai.x};
    const float end = world.level().player.levelEnd.end;
    float z = 0;
    int hits = 0;
    for (auto _ : state) {
        for (const float x : lanes) {
            const engine::Vec3 origin{x, kRayHeight, z};
            hits += physics.Raycast(origin, engine::Vec3::Forward(), kRayReach).has_value();
            hits += physics.Raycast(origin, engine::Vec3::Down(), kRayReach).has_value();
        }
        z += kFrameAdvance;
        if (z > end) z = 0;
    }
    benchmark::DoNotOptimize(hits);
}

void ContactFrame(benchmark::State& state, int copies) {
    const TrackWorld world(copies);
    engine::Scene& scene = world.scene();
    for (auto _ : state) world.physics().Step(scene, kDt);
}

/// One second: `state.range(0)` still diamonds spread over `length` units of track (none: all at
/// one spot), every one of them overlapping many others, and the player's box crossing them at a
/// runner's speed.
void ClusteredDiamonds(benchmark::State& state, float length) {
    const int diamonds = static_cast<int>(state.range(0));
    engine::LogSinkScope quiet{[](engine::LogLevel, std::string_view) {}};
    engine::ProgressStore store;
    engine::RecordingAnalytics analytics;
    for (auto _ : state) {
        engine::Runtime runtime(engine::RuntimeServices{&store, &analytics, nullptr}, 1);
        runtime.AddScene("Cluster", [diamonds, length](engine::Scene& s) {
            for (int i = 0; i < diamonds; ++i) {
                engine::GameObject& d = s.CreateObject("diamond");
                d.SetPosition({0, 0.5f, 1 + length * static_cast<float>(i) / static_cast<float>(diamonds)});
                auto& c = d.AddComponent<engine::BoxCollider>();
                c.isStatic = true;
                c.SetTrigger(true);
                d.AddComponent<game::Pickup>();
            }
            engine::GameObject& box = s.CreateObject("runner");
            box.SetTag("BOX");
            box.AddComponent<engine::BoxCollider>();
        });
        runtime.LoadScene("Cluster");
        engine::GameObject& runner = *runtime.scene()->objects().back();
        for (int frame = 0; frame < 60; ++frame) {
            runner.SetPosition({0, 0.5f, 4.0f * static_cast<float>(frame) / 60});
            runtime.Step(kDt);
        }
    }
    state.SetComplexityN(diamonds);
}

}  // namespace

BENCHMARK_CAPTURE(ClusteredDiamonds, clustered, 3.0f)
    ->Name("Contacts/clustered-diamonds/one-second")
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK_CAPTURE(ClusteredDiamonds, piled, 0.0f)
    ->Name("Contacts/piled-diamonds/one-second")
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    constexpr int kCopies[] = {1, 2, 5, 10};
    std::vector<size_t> colliders;
    for (const int copies : kCopies) colliders.push_back(TrackWorld(copies).physics().ColliderCount());
    const std::pair<const char*, void (*)(benchmark::State&, int)> frames[] = {{"Raycast", &RaycastFrame},
                                                                               {"Contacts", &ContactFrame}};
    for (const auto& [what, frame] : frames)
        for (size_t i = 0; i < std::size(kCopies); ++i) {
            const std::string name = std::string(what) + "/level12x" + std::to_string(kCopies[i]) +
                                     "/colliders:" + std::to_string(colliders[i]);
            benchmark::RegisterBenchmark(name.c_str(), frame, kCopies[i]);
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
