// Plays a script's commands into a runtime as their times come: pointer input to the router in time
// order, keys to the key queue, screen sizes to a headless screen.
#pragma once

#include "app/Result.h"
#include "app/Script.h"
#include "engine/scene/runtime.h"
#include "game/level/LevelScene.h"

#include <string>
#include <vector>

namespace app {

class ScriptPlayer {
public:
    ScriptPlayer() = default;
    /// `file` names the script in messages; `setsScreen`: its screen commands resize the screen.
    ScriptPlayer(std::vector<ScriptCommand> commands, std::string file, bool setsScreen);

    /// Hands `runtime` what is due by game time `t` (before the frame at `t` runs); `level` is the
    /// level scene being played, for spelling words on its pad. Fails when a command cannot be played.
    Result<> Play(double t, engine::Runtime& runtime, const game::LevelScene& level);
    /// Every command has been handed over.
    [[nodiscard]] bool finished() const { return next_ == commands_.size() && pending_.empty(); }

private:
    struct PendingPointer {
        double at;
        engine::PointerInput input;
    };
    Result<> Run(const ScriptCommand& c, engine::Runtime& runtime, const game::LevelScene& level);
    void Queue(double at, engine::PointerInput::Kind kind, engine::Vec2 bottomLeft);

    std::vector<ScriptCommand> commands_;
    std::string file_;
    bool setsScreen_ = false;
    size_t next_ = 0;
    std::vector<PendingPointer> pending_;
};

}  // namespace app
