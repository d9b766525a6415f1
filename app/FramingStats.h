// What a headless run tells the balance tool about its last race: for the race view, how many race
// frames there were, in how many the avatar's head stood in the free band, and how tall the player's
// stack was; for the player's run, how many of its frames the runner stood and at which of them each
// word was accepted.
#pragma once

#include "engine/core/ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace game {
class PlayerController;
}

namespace app {

class FramingStats {
public:
    /// Takes the frame just played of `scene` (none: nothing), if it is a race frame or a run frame.
    void Count(const engine::Scene* scene);
    /// Writes the figures as one JSON object to `path`; false when the file cannot be written.
    [[nodiscard]] bool Write(const std::string& path) const;

private:
    void CountRun(const engine::Scene& scene);

    int64_t raceFrames_ = 0, inBandFrames_ = 0;
    std::vector<int64_t> stackFrames_;  ///< race frames at each stack height, from 0
    /// The run: from the first tap to the player's finish line, or to the end of a race lost before it.
    int64_t runFrames_ = 0, standingFrames_ = 0;
    std::vector<int64_t> wordFrames_;  ///< the run frame (from 1, the first tap's) in which each word was accepted
    engine::Ref<game::PlayerController> run_;  ///< the word builder of the race counted
};

}  // namespace app
