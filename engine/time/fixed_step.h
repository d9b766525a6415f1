// Real frame times turned into whole fixed steps of game time, so the game logic in a window steps
// exactly as a headless run does: the same frames, the same times, whatever the display's rate.
#pragma once

namespace engine {

class FixedStepClock {
public:
    /// Steps of `stepSeconds`; a real frame longer than `maxFrameSeconds` counts as that long, so a
    /// stall never turns into a burst of steps.
    FixedStepClock(double stepSeconds, double maxFrameSeconds);

    /// Adds a real frame of `seconds` and returns how many steps are now due (0 when it was short).
    int Advance(double seconds);
    [[nodiscard]] double step() const { return step_; }

private:
    double step_;
    double maxFrame_;
    double owed_ = 0;  ///< real time not yet played, less than one step after Advance
};

}  // namespace engine
