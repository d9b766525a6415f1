// A record of the player's own input, written as a script (see app/Script.h) in game time, so that
// --script with the same seed plays the game again exactly.
#pragma once

#include "engine/ui/pointer.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace app {

/// Every line is flushed as it is written, so a game that ends badly still leaves its record.
class Recorder {
public:
    /// Creates the file with a header naming the seed, the level and the screen; false when it cannot.
    bool Open(const std::string& path, uint64_t seed, int level, int screenWidth, int screenHeight);

    /// A press, move or release the router routed at game time `t`; `screenHeight` turns the engine's
    /// bottom-left origin into the script's top-left one.
    void Pointer(double t, const engine::PointerInput& input, int screenHeight);
    /// A key the game took at game time `t`.
    void Key(double t, const std::string& key);

private:
    void Line(double t, const std::string& command);
    std::ofstream out_;
};

}  // namespace app
