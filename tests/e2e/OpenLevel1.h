// Level 1 opened on a runtime of its own with an in-memory store, for tests that read where its
// parts are on the current screen before they drive the real binary.
#pragma once

#include "engine/scene/runtime.h"
#include "engine/services/analytics.h"
#include "engine/store/progress_store.h"
#include "game/level/ContentDir.h"
#include "game/level/GameScenes.h"
#include "game/level/LevelScene.h"

namespace e2e {

struct OpenLevel1 {
    engine::ProgressStore store;
    engine::RecordingAnalytics analytics;
    engine::Runtime runtime{{&store, &analytics, nullptr}, 1};
    game::LevelScene level;

    OpenLevel1() {
        game::RegisterGameScenes(runtime, game::ContentDir(), [this](const game::LevelScene& built) { level = built; });
        runtime.LoadScene("Level1");
    }
    OpenLevel1(const OpenLevel1&) = delete;
    OpenLevel1& operator=(const OpenLevel1&) = delete;
};

}  // namespace e2e
