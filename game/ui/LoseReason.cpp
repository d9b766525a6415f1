// The runner's own forward ray tells whether a wall is what held it: it is the ray that stopped it.
#include "game/ui/LoseReason.h"

#include "game/runner/RunnerMotion.h"
#include "game/runner/WallNeeds.h"

namespace game {

std::string DescribeLoss(const engine::GameObject& runner, size_t stack) {
    if (const engine::GameObject* wall = runner::WallTooHighAhead(runner, stack))
        return "Stuck at a wall that needs " + BoxCount(BoxesToPass(runner::BoxesTaken(*wall)));
    return "The opponent finished first";
}

}  // namespace game
