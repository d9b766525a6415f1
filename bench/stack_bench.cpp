// The player's stack on Level 12's standard scene at 128 and 512 boxes: what a frame costs while the
// runner stands still on its stack, and what one more key costs (a box made, every box re-seated).
//
// Keys go in as the player's word commit sends them, through InputManager; a delete key after each
// timed key brings the stack back to its size, outside the timing. The idle frame also counts its
// heap allocations: a frame in which nothing happens should make none.
#include "CountingAllocator.h"
#include "StoreKey.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/services/analytics.h"
#include "engine/store/progress_store.h"
#include "game/core/InputManager.h"
#include "game/core/LevelChoice.h"
#include "game/core/Progress.h"
#include "game/level/ContentDir.h"
#include "game/level/GameScenes.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kLevel = 12;
constexpr double kDt = 1.0 / 60;

/// Level 12 opened with a stack of `boxes` boxes under the player's runner, settled.
class StackedLevel {
public:
    explicit StackedLevel(int boxes) : runtime_(engine::RuntimeServices{&store_, &analytics_, nullptr}, 1) {
        store_.SetInt(bench::StoreKey(game::kCurrentLevelKey), kLevel);
        game::RegisterGameScenes(runtime_, game::ContentDir());
        runtime_.LoadScene(game::LevelSceneName(kLevel));
        runtime_.Step(kDt);
        for (int i = 0; i < boxes; ++i) Key("A");
        for (int i = 0; i < 120; ++i) runtime_.Step(kDt);
    }

    void Key(const std::string& key) { game::InputManager::Instance()->SetCurrentKey(key); }
    void Step() { runtime_.Step(kDt); }

private:
    engine::LogSinkScope quiet_{[](engine::LogLevel, std::string_view) {}};
    engine::ProgressStore store_;
    engine::RecordingAnalytics analytics_;
    engine::Runtime runtime_;
};

void IdleFrame(benchmark::State& state) {
    StackedLevel level(static_cast<int>(state.range(0)));
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) level.Step();
    state.counters["allocs_per_frame"] = double(bench::AllocationCount() - before) / double(state.iterations());
}

void AddBox(benchmark::State& state) {
    StackedLevel level(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        level.Key("A");
        state.PauseTiming();
        level.Key("BACK");
        level.Step();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(IdleFrame)->Name("Stack/idle-frame")->Arg(128)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(AddBox)->Name("Stack/add-box")->Arg(128)->Arg(512)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
