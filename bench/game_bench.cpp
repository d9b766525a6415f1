// The whole game on level 12, played by the autoplay bot from the level's start to its outcome view:
// how many times faster than real time the headless runner plays, what one frame of game logic
// costs, how often a frame allocates, what the whole binary takes from start to exit (trace off and
// on), and, in the window build, what a frame costs with drawing at 540 × 960 offscreen. And what a
// script of many words at one moment costs the binary, by its length. And the frame step of each of
// the race view's components that run every frame, alone, in the frames that repeat most: while the
// runner surfs, and while it waits blocked at a wall with nothing else moving.
//
// Every level is a fresh runtime with the same seed, so each replays the same game; the frame rows
// time every frame of whole levels (the bot's look at the screen is left out of them). Each row
// carries the frames per second it stands for ("fps") and the game seconds it plays per wall second
// ("x_real_time").
#include "CountingAllocator.h"
#include "LevelReach.h"
#include "StoreKey.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/services/analytics.h"
#include "engine/store/progress_store.h"
#include "engine/ui/screen.h"
#include "game/core/LevelChoice.h"
#include "game/core/Progress.h"
#include "game/level/GameScenes.h"
#include "tools/autoplay/AutoplayBot.h"
#ifdef SPELLRACE_BENCH_WINDOW
#include "frontend/platform/sdl/OffscreenView.h"
#endif
// The race view's per-frame components came later than the earliest revision the benchmarks measure.
#if __has_include("game/ui/EdgeMarker.h") && __has_include("game/ui/IdleHint.h")
#include "game/core/CharacterManager.h"
#include "game/runner/CharacterController.h"
#include "game/ui/EdgeMarker.h"
#include "game/ui/IdleHint.h"
#define SPELLRACE_BENCH_RACE_VIEW 1
#endif

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kLevel = 12;
constexpr double kDt = 1.0 / 60;
constexpr uint64_t kSeed = 12;
constexpr double kCapSeconds = 300;  ///< a level that shows no outcome by then counts as played to here

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

/// Level 12 opened on a runtime of its own, with an in-memory store at level 12 and the bot at the screen.
class LevelPlay {
public:
    LevelPlay() : runtime_(engine::RuntimeServices{&store_, &analytics_, nullptr}, kSeed), bot_("", Bot()) {
        store_.SetInt(bench::StoreKey(game::kCurrentLevelKey), kLevel);
        for (const auto& level : reach_.Register(runtime_))
            if (level.number == kLevel) bot_.SetWords(level.words);
        runtime_.LoadScene(game::LevelSceneName(kLevel));
        reach_.Opened(runtime_);
    }

    /// One frame: the bot looks at the screen and touches it, then the game steps. Returns the
    /// seconds of the step alone, the game logic.
    double Frame() {
        reach_.Tick(bot_, runtime_);
        const uint64_t allocationsBefore = bench::AllocationCount();
        const auto start = Clock::now();
        runtime_.Step(kDt);
        const double seconds = SecondsSince(start);
        const uint64_t made = bench::AllocationCount() - allocationsBefore;
        allocations_ += made;
        allocatingFrames_ += made > 0;
        ++frames_;
        return seconds;
    }

    /// One frame without the bot's look at the screen.
    void Step() { runtime_.Step(kDt); }

    [[nodiscard]] bool Over() const {
        return Shown(reach_.winView()) || Shown(reach_.loseView()) || runtime_.time() >= kCapSeconds;
    }
    [[nodiscard]] const char* Outcome() const {
        return Shown(reach_.winView()) ? "win" : Shown(reach_.loseView()) ? "lose" : "no outcome";
    }
    [[nodiscard]] int64_t frames() const { return frames_; }
    /// Heap allocations made inside the game's steps, and the steps that made any.
    [[nodiscard]] uint64_t allocations() const { return allocations_; }
    [[nodiscard]] int64_t allocatingFrames() const { return allocatingFrames_; }
    [[nodiscard]] double played() const { return runtime_.time(); }
    [[nodiscard]] engine::Scene* scene() const { return runtime_.scene(); }

private:
    static tools::AutoplaySettings Bot() {
        tools::AutoplaySettings settings;
        settings.seed = kSeed;
        return settings;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& view) {
        const engine::GameObject* o = view.Get();
        return o && o->activeInHierarchy();
    }

    engine::LogSinkScope quiet_{[](engine::LogLevel, std::string_view) {}};
    engine::ProgressStore store_;
    engine::RecordingAnalytics analytics_;
    engine::Runtime runtime_;
    tools::AutoplayBot bot_;
    bench::LevelReach reach_;
    int64_t frames_ = 0;
    uint64_t allocations_ = 0;
    int64_t allocatingFrames_ = 0;
};

/// How the seeded level plays out: its frame count and a line saying how it ended.
struct Replay {
    int64_t frames = 0;
    double played = 0;  ///< game seconds
    std::string label;
};

Replay PlayOnce() {
    LevelPlay play;
    while (!play.Over()) play.Frame();
    char label[64];
    std::snprintf(label, sizeof label, "%s after %.1f s of play", play.Outcome(), play.played());
    return {play.frames(), play.played(), label};
}

/// Each row's frames per second and game seconds per wall second, from its reported time base.
void SetRates(benchmark::State& state, double frames, double gameSeconds) {
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

/// The headless runner: one iteration is one whole level, bot included, on the wall clock.
void HeadlessLevel(benchmark::State& state) {
    const Replay replay = PlayOnce();
    double frames = 0, gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LevelPlay play;
        state.ResumeTiming();
        while (!play.Over()) play.Frame();
        frames += double(play.frames());
        gameSeconds += play.played();
    }
    SetRates(state, frames, gameSeconds);
    state.SetLabel(replay.label);
}

/// One iteration is one frame; whole levels are played and every frame of them is timed by `frame`,
/// which returns the seconds it measured.
template <class TimedFrame>
void WholeLevelFrames(benchmark::State& state, TimedFrame frame) {
    const Replay replay = PlayOnce();
    while (state.KeepRunningBatch(replay.frames)) {
        LevelPlay play;
        double seconds = 0;
        while (!play.Over()) seconds += frame(play);
        if (play.frames() != replay.frames) {
            state.SkipWithError("the seeded level did not replay the same");
            return;
        }
        state.SetIterationTime(seconds);
    }
    SetRates(state, double(state.iterations()), double(state.iterations()) * kDt);
    state.SetLabel(replay.label + "; " + std::to_string(replay.frames) + " frames");
}

void LogicFrame(benchmark::State& state) {
    WholeLevelFrames(state, [](LevelPlay& play) { return play.Frame(); });
}

/// One iteration is one level; counts what the game's steps allocate (the bot's look is left out).
void Allocations(benchmark::State& state) {
    double frames = 0, allocations = 0, allocating = 0;
    for (auto _ : state) {
        LevelPlay play;
        while (!play.Over()) play.Frame();
        frames += double(play.frames());
        allocations += double(play.allocations());
        allocating += double(play.allocatingFrames());
    }
    state.counters["allocs_per_frame"] = allocations / frames;
    state.counters["allocating_frames_pct"] = 100 * allocating / frames;
}

#ifdef SPELLRACE_BENCH_RACE_VIEW
/// Calls a component's frame step from outside the frame, as the frame does.
struct FrameStep : engine::Component {
    static void Early(engine::Component& c) { (c.*&FrameStep::Update)(); }
    static void Late(engine::Component& c) { (c.*&FrameStep::LateUpdate)(); }
};

/// Level 12 played by the bot up to its first word, then left alone: `surfing` stops as soon as the
/// player's runner surfs, otherwise once it has waited blocked at a wall long enough for the camera
/// to come to rest. False when the level gets there no way.
bool ReachRace(LevelPlay& play, bool surfing) {
    const auto controller = [] {
        const game::CharacterManager* characters = game::CharacterManager::Instance();
        const game::Character* player = characters ? characters->Player() : nullptr;
        return player ? player->gameObject().GetComponent<game::CharacterController>() : nullptr;
    };
    const auto state = [&] {
        return controller() ? controller()->currentState : game::CharacterController::State::IDLE;
    };
    while (!play.Over() && state() != game::CharacterController::State::MOVING) play.Frame();
    if (surfing) return !play.Over();
    while (!play.Over() && state() == game::CharacterController::State::MOVING) play.Step();
    for (int i = 0; i < 8 * 60 && !play.Over(); ++i) play.Step();
    return !play.Over() && state() == game::CharacterController::State::IDLE;
}

/// One iteration is one frame step of the scene's `C`, early or late, in the state `ReachRace` gives;
/// while surfing, the runner steps on before each (the avatar with it: the camera stays), untimed.
template <class C>
void RaceViewStep(benchmark::State& state, bool late, bool surfing) {
    LevelPlay play;
    if (!ReachRace(play, surfing)) {
        state.SkipWithError("the race did not come to that");
        return;
    }
    C* component = play.scene()->FindFirstActive<C>();
    engine::GameObject& runner = game::CharacterManager::Instance()->Player()->gameObject();
    const float step = static_cast<float>(kDt) * runner.GetComponent<game::CharacterController>()->_moveSpeed;
    float direction = 1;
    for (auto _ : state) {
        if (surfing) {
            runner.SetPosition(runner.Position() + engine::Vec3{0, 0, direction * step});
            direction = -direction;  // back and forth over the same stretch
        }
        const auto start = Clock::now();
        late ? FrameStep::Late(*component) : FrameStep::Early(*component);
        state.SetIterationTime(SecondsSince(start));
    }
}

void EdgeMarkerStep(benchmark::State& state, bool surfing) { RaceViewStep<game::EdgeMarker>(state, true, surfing); }
void IdleHintStep(benchmark::State& state, bool surfing) { RaceViewStep<game::IdleHint>(state, false, surfing); }
#endif

/// The game binary started as a player starts it, in a scratch folder of its own with a store at
/// level 12; each Run is one whole process, load and exit included.
class Binary {
public:
    Binary() : dir_(std::filesystem::temp_directory_path() / ("spellrace-bench-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(dir_);
    }
    ~Binary() { std::filesystem::remove_all(dir_); }
    Binary(const Binary&) = delete;
    Binary& operator=(const Binary&) = delete;

    /// The path of a file in the scratch folder.
    [[nodiscard]] std::string Path(const char* name) const { return (dir_ / name).string(); }

    /// What a run took, in seconds from its start: to the line that holds the mark (negative when
    /// none came), and to its exit.
    struct Times {
        double mark = -1;
        double exit = 0;
    };

    /// Resets the store to level 12 (untimed), runs the game with `options` after the common ones;
    /// `env` (NAME=value) is added to the environment. With a `mark`, the game's output comes through
    /// a pipe and the moment the first line holding it arrives is noted. False unless it exits with
    /// status 0.
    bool Run(benchmark::State& state, const std::vector<std::string>& options, const char* env = nullptr,
             const char* mark = nullptr, Times* times = nullptr) {
        state.PauseTiming();
        std::vector<std::string> args = Arguments(options);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (char** e = environ; *e; ++e) envp.push_back(*e);
        std::string extra = env ? env : "";
        if (env) envp.push_back(extra.data());
        envp.push_back(nullptr);
        int output[2] = {-1, -1};
        if (mark && pipe2(output, O_CLOEXEC) != 0) {
            state.ResumeTiming();
            return false;
        }
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        if (mark)
            posix_spawn_file_actions_adddup2(&quiet, output[1], 1);
        else
            posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        state.ResumeTiming();
        const auto start = Clock::now();
        pid_t pid = 0;
        int status = 0;
        rusage usage{};
        const bool started = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data()) == 0;
        Times taken;
        if (mark) {
            close(output[1]);
            taken.mark = SecondsToMark(output[0], mark, start);
            close(output[0]);
        }
        const bool ok =
            started && wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        taken.exit = SecondsSince(start);
        state.PauseTiming();
        posix_spawn_file_actions_destroy(&quiet);
        peakKiB_ = std::max<long>(peakKiB_, usage.ru_maxrss);
        if (times) *times = taken;
        state.ResumeTiming();
        return ok;
    }
    /// The largest peak resident set of the runs so far, in MiB.
    [[nodiscard]] double PeakMiB() const { return double(peakKiB_) / 1024; }

    /// Runs the game with `options` as Run does, before a row's timed runs: what it leaves in the
    /// scratch folder (a kept best run) is there for them. False unless it exits with status 0.
    bool Prepare(const std::vector<std::string>& options) {
        std::string command;
        for (const std::string& a : Arguments(options)) command += "'" + a + "' ";
        return std::system((command + ">/dev/null 2>&1").c_str()) == 0;
    }

private:
    /// The store reset to level 12, and the program with the common options and then `options`.
    std::vector<std::string> Arguments(const std::vector<std::string>& options) {
        std::ofstream(Path("progress.json")) << "{\"CURRENT_LEVEL\": " << kLevel << "}\n";
        std::vector<std::string> args = {SPELLRACE_BENCH_BINARY, "--level", std::to_string(kLevel), "--seed",
                                         std::to_string(kSeed),  "--store", Path("progress.json"),  "--analytics",
                                         Path("analytics.jsonl")};
        args.insert(args.end(), options.begin(), options.end());
        return args;
    }

    /// Reads `fd` to its end; the seconds from `start` to the first line holding `mark`, or -1.
    static double SecondsToMark(int fd, const char* mark, Clock::time_point start) {
        double at = -1;
        std::string pending;
        char buffer[4096];
        for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) {
            if (at >= 0) continue;
            pending.append(buffer, size_t(got));
            if (pending.find(mark) != std::string::npos) at = SecondsSince(start);
        }
        return at;
    }

    std::filesystem::path dir_;
    long peakKiB_ = 0;
};

/// The headless bot game from start to exit; x_real_time counts the game seconds it plays.
void Process(benchmark::State& state, bool trace) {
    const Replay replay = PlayOnce();
    Binary binary;
    std::vector<std::string> options = {"--headless", "--autoplay", "--until", "end", "--quiet"};
    if (trace) options.insert(options.end(), {"--trace", binary.Path("trace.jsonl")});
    double gameSeconds = 0;
    for (auto _ : state) {
        if (!binary.Run(state, options)) {
            state.SkipWithError("the game did not run to its win");
            return;
        }
        gameSeconds += replay.played;
    }
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["peak_rss_mib"] = binary.PeakMiB();
    state.SetLabel(replay.label);
}

/// The bot's won game from start to exit as in `Process`, keeping its run as the level's best: with
/// `first`, no run of the level is kept yet (a level's first win writes its record); without, this
/// very run is kept already (the win looks at it and writes nothing). Their difference is what
/// keeping a best run costs a win.
void Win(benchmark::State& state, bool first) {
    Binary binary;
    const std::vector<std::string> options = {"--headless", "--autoplay", "--until", "end", "--quiet"};
    if (!first && !binary.Prepare(options)) {
        state.SkipWithError("the game did not run to its win");
        return;
    }
    for (auto _ : state) {
        if (first) {
            state.PauseTiming();
            std::filesystem::remove_all(binary.Path("records"));
            state.ResumeTiming();
        }
        if (!binary.Run(state, options)) {
            state.SkipWithError("the game did not run to its win");
            return;
        }
    }
}

/// Three seconds of level 12 from a script that gives `state.range(0)` words at one moment: what the
/// whole binary takes, which grows with the script's length and no faster.
void ScriptWords(benchmark::State& state) {
    Binary binary;
    {
        std::ofstream script(binary.Path("words.script"));
        script << "at 0.5 tap 270 480\n";
        for (int64_t i = 0; i < state.range(0); ++i) script << "at 1 word CAT\n";
    }
    const std::vector<std::string> options = {"--headless", "--quiet",  "--seconds",
                                              "3",          "--script", binary.Path("words.script")};
    for (auto _ : state)
        if (!binary.Run(state, options)) {
            state.SkipWithError("the game did not run its three seconds");
            return;
        }
}

#ifdef SPELLRACE_BENCH_WINDOW
/// The offscreen surface is the size of a runtime's screen before a window sets it.
constexpr int kWidth = engine::Screen{}.width, kHeight = engine::Screen{}.height;

void LogicAndDrawingFrame(benchmark::State& state) {
    frontend::OffscreenView view;
    std::string error;
    if (!view.Open(kWidth, kHeight, error) || view.width() != kWidth || view.height() != kHeight) {
        state.SkipWithError(error.empty() ? "the offscreen surface is not 540 x 960" : error.c_str());
        return;
    }
    WholeLevelFrames(state, [&view](LevelPlay& play) {
        const double logic = play.Frame();
        const auto start = Clock::now();
        view.DrawFrame(play.scene());
        return logic + SecondsSince(start);
    });
}

/// The game in its window on SDL's offscreen driver (the software renderer), for `seconds` of game
/// time (with 0 it ends after its first frames). With `toFirstFrame` each iteration's time is from
/// the start to the game's line saying its first frame is on screen, as read through a pipe; without,
/// start to exit, and `exit_ms` is the time from that line to the exit.
void Windowed(benchmark::State& state, double seconds, bool toFirstFrame) {
    // The game's own words (frontend/Window.h), spelled out so that the earlier revision's game,
    // which does not say them, still runs the rows that do not need them.
    constexpr const char* kFirstFrameLog = "First frame on screen";
    Binary binary;
    const std::vector<std::string> options = {"--autoplay", "--seconds", std::to_string(seconds)};
    double exitSeconds = 0;
    bool marked = true;
    for (auto _ : state) {
        Binary::Times times;
        if (!binary.Run(state, options, "SDL_VIDEODRIVER=offscreen", kFirstFrameLog, &times)) {
            state.SkipWithError("the windowed game did not start and end cleanly");
            return;
        }
        marked = marked && times.mark >= 0;
        if (toFirstFrame && !marked) {
            state.SkipWithError("the game says nothing of its first frame");
            return;
        }
        state.SetIterationTime(toFirstFrame ? times.mark : times.exit);
        exitSeconds += times.exit - times.mark;
    }
    state.counters["peak_rss_mib"] = binary.PeakMiB();
    if (!toFirstFrame && marked) state.counters["exit_ms"] = 1000 * exitSeconds / double(state.iterations());
}
#endif

}  // namespace

BENCHMARK(HeadlessLevel)->Name("Game/level12/headless/level")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LogicFrame)->Name("Game/level12/headless/logic-frame")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(Allocations)->Name("Game/level12/headless/allocations")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Process, trace_off, false)
    ->Name("Game/level12/process/trace-off")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Process, trace_on, true)
    ->Name("Game/level12/process/trace-on")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Win, first, true)
    ->Name("Game/level12/process/first-win")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Win, run_kept, false)
    ->Name("Game/level12/process/win-with-its-run-kept")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptWords)
    ->Name("Game/level12/process/script-words-at-one-moment")
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(80000)
    ->Arg(160000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
#ifdef SPELLRACE_BENCH_RACE_VIEW
BENCHMARK_CAPTURE(EdgeMarkerStep, surfing, true)
    ->Name("Game/level12/frame-step/EdgeMarker/surfing")
    ->UseManualTime()
    ->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(EdgeMarkerStep, blocked, false)
    ->Name("Game/level12/frame-step/EdgeMarker/blocked")
    ->UseManualTime()
    ->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(IdleHintStep, surfing, true)
    ->Name("Game/level12/frame-step/IdleHint/surfing")
    ->UseManualTime()
    ->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(IdleHintStep, blocked, false)
    ->Name("Game/level12/frame-step/IdleHint/blocked")
    ->UseManualTime()
    ->Unit(benchmark::kNanosecond);
#endif
#ifdef SPELLRACE_BENCH_WINDOW
BENCHMARK(LogicAndDrawingFrame)
    ->Name("Game/level12/offscreen-540x960/logic+draw-frame")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Windowed, first_frame, 0.0, true)
    ->Name("Game/level12/window-offscreen/start-to-first-frame")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Windowed, start_to_exit, 0.0, false)
    ->Name("Game/level12/window-offscreen/start-to-exit")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Windowed, five_seconds, 5.0, false)
    ->Name("Game/level12/window-offscreen/5s-played")
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);
#endif

BENCHMARK_MAIN();
