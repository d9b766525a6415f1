// Who wins the race when both runners reach their finish lines in the same frame.
#pragma once

namespace game {

enum class Finisher { Player, AI };

/// What the finish line of each side is (FinishLine, FinishLineAI), so that the race's order is
/// found here without knowing either side's classes.
class RaceFinishLine {
public:
    virtual ~RaceFinishLine() = default;
    /// The side whose runner this line ends the race for.
    [[nodiscard]] virtual Finisher Side() const = 0;
};

/// Whether `who`, whose runner is entering its finish line now, wins the race. Not when the race is
/// already decided, nor when the rival runner is inside its own line too and crossed it earlier
/// within this frame; of two that crossed at the same moment the player wins. So a frame in which
/// both cross has one outcome whatever order the two contacts come in.
[[nodiscard]] bool WinsTheRace(Finisher who);

}  // namespace game
