// A content level opened on a runtime of its own with an in-memory store, for tests that read where
// its parts are on a screen before they drive the real binary.
#pragma once

#include "engine/scene/runtime.h"
#include "engine/services/analytics.h"
#include "engine/store/progress_store.h"
#include "game/core/LevelChoice.h"
#include "game/level/ContentDir.h"
#include "game/level/GameScenes.h"
#include "game/level/LevelScene.h"

namespace e2e {

struct OpenLevel {
    engine::ProgressStore store;
    engine::RecordingAnalytics analytics;
    engine::Runtime runtime{{&store, &analytics, nullptr}, 1};
    game::LevelScene level;

    /// Level `number` built on `screen` (by default a headless run's).
    explicit OpenLevel(int number, engine::Screen screen = {}) {
        runtime.SetScreen(screen);
        game::RegisterGameScenes(runtime, game::ContentDir(), [this](const game::LevelScene& built) { level = built; });
        runtime.LoadScene(game::LevelSceneName(number));
    }
    OpenLevel(const OpenLevel&) = delete;
    OpenLevel& operator=(const OpenLevel&) = delete;
};

}  // namespace e2e
