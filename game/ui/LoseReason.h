// Why a level was lost, in the player's words, from the state of the player's runner at the loss.
#pragma once

#include "engine/scene/object.h"

#include <string>

namespace game {

/// "Stuck at a wall that needs N boxes" (N as the wall's NeedCaption counts them: one more than it
/// takes) when the runner stands before an obstacle its stack of `stack` boxes cannot pay; otherwise
/// "The opponent finished first".
[[nodiscard]] std::string DescribeLoss(const engine::GameObject& runner, size_t stack);

}  // namespace game
