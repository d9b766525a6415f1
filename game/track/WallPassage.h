// A paid wall opens across its runner's lane. The stack rides over the wall it paid and comes down
// while it is still over it (a drop's settle, or a key re-seating the boxes of a runner stopped there),
// so the wall makes room for it instead of the boxes and the avatar standing in it.
#pragma once

#include "engine/scene/object.h"

namespace game::runner {

/// The width of the opening: a letter box's, with room on either side for the avatar's arms.
inline constexpr float kPassageWidth = 1.2f;

/// Opens the drawn block of `wall` (the cube its own mesh renderer draws) where a stack at world x
/// `laneX` passes: the block is left as the pieces on either side of an opening kPassageWidth wide
/// along the whole of its height and depth, and the counts printed on it go. Its collider stays as
/// it is. Nothing for a wall that draws no block of its own.
void OpenPassage(engine::GameObject& wall, float laneX);

}  // namespace game::runner
