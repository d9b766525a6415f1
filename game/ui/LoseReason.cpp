// The runner's own forward ray tells whether a wall is what held it: it is the ray that stopped it.
#include "game/ui/LoseReason.h"

#include "game/core/Tags.h"
#include "game/runner/RunnerMotion.h"
#include "game/runner/WallNeeds.h"

namespace game {

std::string DescribeLoss(const engine::GameObject& runner, size_t stack) {
    if (const auto hit = runner::LookAhead(runner)) {
        const engine::GameObject& ahead = hit->collider->gameObject();
        if (ahead.CompareTag(kObstacleTag)) {
            const int taken = runner::BoxesTaken(ahead);
            if (static_cast<int>(stack) <= taken)
                return "Stuck at a wall that needs " + std::to_string(BoxesToPass(taken)) + " boxes";
        }
    }
    return "The opponent finished first";
}

}  // namespace game
