// A recorded race as the ghost rival plays it back: frame by frame from the race's first tap, where the
// recorded runner, its avatar and its boxes stood (relative to the runner's lane), the word it was
// committing, and what its stack did.
#pragma once

#include "engine/core/math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct GhostBox {
    engine::Vec3 position;  ///< world position, with the lane's x taken off
    std::string letter;
};

struct GhostFrame {
    engine::Vec3 runner;  ///< world position, with the lane's x taken off
    engine::Vec3 avatar;
    uint32_t firstBox = 0, boxCount = 0;  ///< the frame's boxes in GhostRace::boxes
    int32_t word = -1;                    ///< the word shown above it (GhostRace::words), -1 none
};

/// A happening of the recorded stack, on the frame it came in the recorded race.
struct GhostEvent {
    int64_t frame = 0;  ///< frames after the frame of the first tap
    std::string event;  ///< the bus event: "OnNewInputKey", "OnMovePlayer", "OnBoxDropped", "OnLevelEnd"
    std::string key;    ///< the key of an OnNewInputKey
};

struct GhostRace {
    std::vector<GhostFrame> frames;  ///< index 0: the frame of the first tap
    std::vector<GhostBox> boxes;
    std::vector<std::string> words;
    std::vector<GhostEvent> events;  ///< in frame order
    int64_t finishFrame = -1;        ///< the frame it crossed its finish line; -1 never
    double dt = 1.0 / 60.0;
    /// Seconds from the first tap to the finish line, or a negative number when it never finished.
    [[nodiscard]] double FinishSeconds() const { return finishFrame < 0 ? -1 : static_cast<double>(finishFrame) * dt; }
    /// Seconds from the first tap until the recorded runner first reached `z`; negative when never.
    [[nodiscard]] double SecondsToReach(float z) const {
        for (size_t i = 0; i < frames.size(); ++i)
            if (frames[i].runner.z >= z) return static_cast<double>(i) * dt;
        return -1;
    }
};

}  // namespace game
