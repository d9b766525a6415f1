// The race is decided by the game's own events: the level won (OnLevelSuccess) or lost (OnLevelFail),
// at the game time of that frame, as the game program's summary gives it.
#include "tools/autoplay/BotRace.h"

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/services/analytics.h"
#include "engine/store/progress_store.h"
#include "game/core/EventManager.h"
#include "game/core/LevelChoice.h"
#include "game/core/Progress.h"
#include "game/level/GameScenes.h"

namespace tools {

namespace {

// Game seconds per step, fixed, so the number of steps does not hang on the machine's speed; the
// 300 s cap is about 18,000 steps.
constexpr double kDt = 1.0 / 60;

struct RaceOutcome {
    engine::Runtime* runtime = nullptr;
    BotRaceResult result;
    void Won() { Decide(true); }
    void Lost() { Decide(false); }
    void Decide(bool won) {
        // The first event settles the race; one arriving later, even in the same step, leaves the
        // result and its time alone.
        if (result.decided) return;
        result = {won, runtime->time(), true};
    }
};

}  // namespace

BotRaceResult PlayBotRace(const game::LevelData& level, int paceLevel, const AutoplayPace& pace, uint64_t seed) {
    const engine::LogSinkScope quiet([](engine::LogLevel, std::string_view) {});
    engine::ProgressStore store;
    store.SetInt(game::kCurrentLevelKey.name, paceLevel);
    engine::RecordingAnalytics analytics;
    engine::Runtime runtime(engine::RuntimeServices{&store, &analytics, nullptr}, seed);
    AutoplaySettings settings;
    settings.pace = pace;
    settings.seed = seed;
    AutoplayBot bot(level.words, settings);
    game::LevelScene screen;
    game::RegisterGameScenes(runtime, {level}, [&screen](const game::LevelScene& built) { screen = built; });
    // The event bus below is given this object's address, so it must stay in place until both
    // handlers are removed.
    RaceOutcome outcome{&runtime, {}};
    // Registered before the scene loads, so that no event of the race can come before its
    // listener.
    game::EventManager::OnLevelSuccess.Register<&RaceOutcome::Won>(&outcome);
    game::EventManager::OnLevelFail.Register<&RaceOutcome::Lost>(&outcome);
    runtime.LoadScene(game::LevelSceneName(level.number));
    while (!outcome.result.decided && runtime.time() < kRaceCapSeconds) {
        bot.Tick(runtime, screen);
        runtime.Step(kDt);
    }
    // The bus outlives this call while outcome does not; a handler left behind would be called on
    // a dead object in the next race.
    game::EventManager::OnLevelSuccess.Remove<&RaceOutcome::Won>(&outcome);
    game::EventManager::OnLevelFail.Remove<&RaceOutcome::Lost>(&outcome);
    // A race cut short keeps won and decided false and reports the time reached, 300 s or just
    // over.
    if (!outcome.result.decided) outcome.result.seconds = runtime.time();
    return outcome.result;
}

}  // namespace tools
