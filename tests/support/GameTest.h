// A small fixture for game tests: a runtime with in-memory progress, settings and stats stores, recorded
// analytics and log, a scene built by the test (or a whole level scene), and a fixed 1/60 s frame.
#pragma once

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/services/analytics.h"
#include "engine/store/json_store.h"
#include "engine/store/progress_store.h"
#include "game/input/PadDots.h"
#include "game/level/ContentDir.h"
#include "game/level/GameScenes.h"
#include "game/level/LevelData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game::testing {

class GameTest : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60.0;

    GameTest()
        : logSink_(
              [this](engine::LogLevel level, std::string_view text) { logs.emplace_back(level, std::string(text)); }) {}

    ~GameTest() override { runtime_.reset(); }

    /// Opens a scene assembled by `build` (its objects are created, enabled and started).
    void Open(std::function<void(engine::Scene&)> build, const std::string& name = "Test") {
        MakeRuntime();
        runtime_->AddScene(name, std::move(build));
        runtime_->LoadScene(name);
    }

    /// Opens the standard level scene of `level`; levelScene() is then its handle.
    void OpenLevel(const LevelData& level) {
        Open([this, level](engine::Scene& s) { level_ = BuildLevelScene(s, level); }, LevelSceneNameFor(level));
    }

    /// The level file of the content folder.
    static LevelData ContentLevel(int number) { return LoadLevel(ContentDir(), number); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime_->Step(kDt);
    }
    /// Steps whole frames until `seconds` of game time have passed.
    void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / kDt))); }

    [[nodiscard]] engine::Scene& scene() const { return *runtime_->scene(); }
    [[nodiscard]] engine::Runtime& runtime() const { return *runtime_; }
    /// The screen of the runtime open now and of those the test opens next (a headless run's until set).
    void SetScreen(engine::Screen screen) {
        screen_ = screen;
        if (runtime_) runtime_->SetScreen(screen);
    }
    /// The handle of the scene OpenLevel opened (or a test set with SetLevelScene).
    [[nodiscard]] const LevelScene& levelScene() const { return level_; }
    void SetLevelScene(LevelScene level) { level_ = std::move(level); }
    /// The pad's dots as they are on screen now.
    [[nodiscard]] std::vector<PadDot> Dots() const { return VisibleLetterDots(level_.padDots); }

    [[nodiscard]] int CountLogs(const std::string& text) const {
        int n = 0;
        for (const auto& l : logs)
            if (l.second == text) ++n;
        return n;
    }

    engine::ProgressStore store;
    engine::ProgressStore settings;  ///< the player's settings, in memory
    engine::JsonStore stats;         ///< the player's stats, in memory
    engine::RecordingAnalytics analytics;
    std::vector<std::pair<engine::LogLevel, std::string>> logs;

private:
    static std::string LevelSceneNameFor(const LevelData& level) { return "Level" + std::to_string(level.number); }
    void MakeRuntime() {
        runtime_.reset();
        runtime_ = std::make_unique<engine::Runtime>(
            engine::RuntimeServices{&store, &analytics, nullptr, &settings, &stats}, 1);
        runtime_->SetScreen(screen_);
    }

    engine::LogSinkScope logSink_;
    LevelScene level_;
    std::unique_ptr<engine::Runtime> runtime_;
    engine::Screen screen_;
};

}  // namespace game::testing
