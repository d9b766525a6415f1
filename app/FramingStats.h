// What a headless run tells the balance tool about the race view: how many race frames there were,
// in how many the avatar's head stood in the free band, and how tall the player's stack was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace app {

class FramingStats {
public:
    /// Takes the frame just played of `scene` (none: nothing), if it is a race frame.
    void Count(const engine::Scene* scene);
    /// Writes the figures as one JSON object to `path`; false when the file cannot be written.
    [[nodiscard]] bool Write(const std::string& path) const;

private:
    int64_t raceFrames_ = 0, inBandFrames_ = 0;
    std::vector<int64_t> stackFrames_;  ///< race frames at each stack height, from 0
};

}  // namespace app
