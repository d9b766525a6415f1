// The runner's own forward ray tells whether a wall is what held it: it is the ray that stopped it.
#include "game/ui/LoseReason.h"

#include "game/core/Tags.h"
#include "game/runner/RunnerMotion.h"

namespace game {

std::string DescribeLoss(const engine::GameObject& runner, size_t stack) {
    if (const auto hit = runner::LookAhead(runner)) {
        const engine::GameObject& ahead = hit->collider->gameObject();
        if (ahead.CompareTag(kObstacleTag)) {
            const int boxes = runner::BoxesTaken(ahead);
            if (static_cast<int>(stack) <= boxes)
                return "Stuck at a wall that takes " + std::to_string(boxes) + (boxes == 1 ? " box" : " boxes");
        }
    }
    return "The opponent finished first";
}

}  // namespace game
