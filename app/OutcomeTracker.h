// How a run stands: the outcome of the level being played (decided on the bus, shown once its view
// is), the games done, an error that ends the run, and the exit status and summary it ends with.
#pragma once

#include "app/Options.h"
#include "engine/services/trace.h"
#include "game/level/LevelScene.h"

#include <cstdint>
#include <optional>
#include <string>

namespace app {

/// Exit statuses of the binary.
enum ExitStatus { kExitWon = 0, kExitLost = 1, kExitError = 2, kExitTimedOut = 3 };

class OutcomeTracker {
public:
    enum class Outcome { None, Won, Lost };

    /// Follows a run of `options` (read at each frame, so a record's and a rival's changes count),
    /// writing its outcome and error lines to `trace`.
    OutcomeTracker(const Options& options, engine::Trace& trace) : options_(options), trace_(trace) {}

    /// A scene named `name` opened at game time `time`: nothing of it is decided yet.
    void SceneOpened(const std::string& name, double time);
    /// The scene's outcome at game time `time`, with the diamonds collected then; only the first counts.
    void Decide(Outcome outcome, double time, int diamonds);
    /// Whether the scene's outcome is decided.
    [[nodiscard]] bool decided() const { return decided_ != Outcome::None; }
    /// After a frame: a decided outcome is shown once its view (of `level`) is, which the trace says.
    void NoteShown(const game::LevelScene& level);
    /// After a frame at game time `now`: false once the run is over (its outcome shown or time up).
    [[nodiscard]] bool GoesOn(double now);

    /// Ends the run as an error: said on the standard error and in the trace; only the first counts.
    void Fail(const std::string& message);
    [[nodiscard]] bool failed() const { return !error_.empty(); }

    /// The exit status for the run as it stands; `saved`: the last saves of the player's files landed.
    [[nodiscard]] int Status(bool saved) const;
    /// The run's one-line summary at game time `now`; `diamondsNow`: the level's count so far, if any,
    /// which counts while no outcome is decided.
    [[nodiscard]] std::string Summary(double now, std::optional<int> diamondsNow, uint64_t seed, bool saved) const;

private:
    const Options& options_;
    engine::Trace& trace_;
    Outcome decided_ = Outcome::None;
    Outcome shown_ = Outcome::None;
    int diamonds_ = 0;
    double decidedAt_ = 0;
    double sceneOpenedAt_ = 0;
    int gamesDone_ = 0;
    std::string levelName_;
    std::string error_;
    bool timedOut_ = false;
};

}  // namespace app
