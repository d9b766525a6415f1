// A record of the player's own input, written as a script (see app/Script.h) in game time, so that
// --script plays the game again exactly: its header names the game's options and screen.
#pragma once

#include "app/RecordedGame.h"
#include "engine/ui/pointer.h"
#include "engine/ui/screen.h"

#include <fstream>
#include <string>

namespace app {

/// Every line is flushed as it is written, so a game that ends badly still leaves its record.
class Recorder {
public:
    /// Creates the file with the header naming `game`; false when it cannot.
    bool Open(const std::string& path, const RecordedGame& game);

    /// A press, move or release the router routed at game time `t`, as the game received it.
    void Pointer(double t, const engine::PointerInput& input);
    /// A key the game took at game time `t`.
    void Key(double t, const std::string& key);
    /// Notes the screen's size at game time `t` when it differs from the last one written.
    void Screen(double t, const engine::Screen& screen);

private:
    void Line(double t, const std::string& command);
    std::ofstream out_;
    engine::Screen screen_;
};

}  // namespace app
