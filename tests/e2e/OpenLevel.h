// A content level opened on a runtime of its own with an in-memory store, for tests that read where
// its parts are on the current screen before they drive the real binary.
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

    explicit OpenLevel(int number) {
        game::RegisterGameScenes(runtime, game::ContentDir(), [this](const game::LevelScene& built) { level = built; });
        runtime.LoadScene(game::LevelSceneName(number));
    }
    OpenLevel(const OpenLevel&) = delete;
    OpenLevel& operator=(const OpenLevel&) = delete;
};

}  // namespace e2e
