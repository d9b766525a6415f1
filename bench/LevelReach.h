// How the game benchmark reaches a level it plays: registers the game's scenes, learns the level's
// outcome views, and lets the autoplay bot look at the screen. bench/run.sh builds today's
// benchmarks against an earlier revision too, so that one run measures both sides with the same
// code; a revision from before the level scene handed out its parts is reached by their names.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "game/level/ContentDir.h"
#include "game/level/GameScenes.h"
#include "tools/autoplay/AutoplayBot.h"

#include <vector>

#if __has_include("game/level/LevelScene.h")
#include "game/level/LevelScene.h"

namespace bench {

/// The parts of the open level scene the benchmark uses.
class LevelReach {
public:
    /// Registers the game's scenes with `runtime`; the handle of each level built later is kept.
    std::vector<game::LevelData> Register(engine::Runtime& runtime) {
        return game::RegisterGameScenes(runtime, game::ContentDir(),
                                        [this](const game::LevelScene& built) { level_ = built; });
    }
    /// Called once the level scene is open.
    void Opened(engine::Runtime&) {}
    void Tick(tools::AutoplayBot& bot, engine::Runtime& runtime) { bot.Tick(runtime, level_); }
    [[nodiscard]] const engine::Ref<engine::GameObject>& winView() const { return level_.winView; }
    [[nodiscard]] const engine::Ref<engine::GameObject>& loseView() const { return level_.loseView; }

private:
    game::LevelScene level_;
};

}  // namespace bench

#else

namespace bench {

class LevelReach {
public:
    std::vector<game::LevelData> Register(engine::Runtime& runtime) {
        return game::RegisterGameScenes(runtime, game::ContentDir());
    }
    void Opened(engine::Runtime& runtime) {
        for (const auto& o : runtime.scene()->objects()) {
            if (o->name == "WinView") winView_ = o->SelfRef();
            if (o->name == "LoseView") loseView_ = o->SelfRef();
        }
    }
    void Tick(tools::AutoplayBot& bot, engine::Runtime& runtime) { bot.Tick(runtime); }
    [[nodiscard]] const engine::Ref<engine::GameObject>& winView() const { return winView_; }
    [[nodiscard]] const engine::Ref<engine::GameObject>& loseView() const { return loseView_; }

private:
    engine::Ref<engine::GameObject> winView_, loseView_;
};

}  // namespace bench

#endif
