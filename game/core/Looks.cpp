// A look is found by its name, so a file keeps meaning the same look when more are added.
#include "game/core/Looks.h"

#include "game/core/Progress.h"

namespace game {

namespace {

template <class Look, size_t N>
const Look& Chosen(const std::array<Look, N>& looks, const std::string& name, int stars) {
    for (const Look& look : looks)
        if (name == look.name && stars >= look.stars) return look;
    return looks.front();
}

}  // namespace

int LookStars(const PlayerStats& stats) { return stats.TotalStars(kAuthoredLevels); }

const RunnerLook& ChosenRunnerLook(const PlayerStats& stats) {
    return Chosen(kRunnerLooks, stats.looks.runner, LookStars(stats));
}

const BoxLook& ChosenBoxLook(const PlayerStats& stats) {
    return Chosen(kBoxLooks, stats.looks.boxes, LookStars(stats));
}

}  // namespace game
