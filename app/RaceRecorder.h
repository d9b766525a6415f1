// What a run records of the player's input: the whole game into --record's file, on the game's
// clock, and the race of the level being played in memory, on the clock of a game begun in that
// level (from 0 at the scene's first frame), so that its record replays with --level alone. A race
// won is handed over once, to be kept as the level's best run.
#pragma once

#include "app/Recorder.h"
#include "app/Result.h"
#include "app/Script.h"
#include "engine/ui/pointer.h"
#include "engine/ui/screen.h"
#include "game/core/LevelId.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

class RaceRecorder {
public:
    /// Records the whole game into `path`, its header naming `game`; fails with the sentence to say.
    Result<> OpenFile(const std::string& path, const RecordedGame& game);
    /// Why --record's file could not take the record to its end; empty while it can or without one.
    [[nodiscard]] const std::string& fileWriteError() const;

    /// A scene opened at `frame`: a level's (`game` names it) begins its race; another scene, none.
    void SceneOpened(std::optional<RecordedGame> game, int64_t frame);
    /// The level whose race is recorded; none while none is.
    [[nodiscard]] const std::optional<game::LevelId>& level() const { return level_; }

    /// Before the frame at game time `t`, the runtime's frame `frame`: the race's clock adds each
    /// frame's `dt` as a game's own clock does, and the screen the frame plays on is noted.
    void BeforeFrame(double t, int64_t frame, double dt, const engine::Screen& screen);
    /// A pointer input the router routed in this frame.
    void Pointer(const engine::PointerInput& input);
    /// The keys a frame that ran took.
    void Keys(const std::vector<std::string>& keys);
    /// The race's first tap and its finish line (the first of each counts).
    void Started();
    void Finished();
    /// The level was won: a race with a start and a finish is kept, with its finish time, for TakeWon.
    void Won();
    /// The race won in this frame, once; none when none was won.
    [[nodiscard]] std::optional<Script> TakeWon();
    /// The race recorded so far.
    [[nodiscard]] Script race() { return race_.script(); }

private:
    std::unique_ptr<Recorder> file_;
    double frameTime_ = 0;  ///< the game time of the frame being played
    Recorder race_;
    std::optional<game::LevelId> level_;
    int64_t openedFrame_ = 0;
    int64_t frames_ = 0;  ///< frames played in the level, counted into clock_
    double clock_ = 0;
    std::optional<double> startedAt_, finishedAt_;
    std::optional<Script> won_;
};

}  // namespace app
