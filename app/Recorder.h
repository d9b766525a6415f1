// A record of the player's own input, written as a script (see app/Script.h) in game time, so that
// --script plays the game again exactly: its header names the game's options and screen.
#pragma once

#include "app/RecordedGame.h"
#include "app/Result.h"
#include "app/Script.h"
#include "engine/core/line_file.h"
#include "engine/ui/pointer.h"
#include "engine/ui/screen.h"

#include <string>

namespace app {

/// Into a file, every line written as it comes, so a game that ends badly still leaves its record;
/// or into memory (the race of one level, kept if it is the player's best).
class Recorder {
public:
    /// Creates the file with the header naming `game` (opened as engine::OpenOutputFile does); fails,
    /// saying why, when it cannot be made or take the header.
    Result<> Open(const std::string& path, const RecordedGame& game);
    /// Starts a record in memory, forgetting any earlier one.
    void Begin(const RecordedGame& game);

    /// A press, move or release the router routed at game time `t`, as the game received it.
    void Pointer(double t, const engine::PointerInput& input);
    /// A key the game took at game time `t`.
    void Key(double t, const std::string& key);
    /// Notes the screen's size at game time `t` when it differs from the last one written.
    void Screen(double t, const engine::Screen& screen);

    /// The record kept in memory since Begin.
    [[nodiscard]] Script& script() { return script_; }
    /// Why the file could not take the record to its end (it ends after its last whole line); empty
    /// while it can.
    [[nodiscard]] const std::string& writeError() const { return file_.writeError(); }

private:
    void Add(ScriptCommand command);
    engine::LineFile file_;
    Script script_;
    engine::Screen screen_;
};

}  // namespace app
