// Track markers the runners find with their rays: obstacles (with the boxes they take) and bonus tiles.
#pragma once

#include "engine/scene/component.h"

#include <cstdint>

namespace game {

/// Sits on an obstacle's tagged collider object or an ancestor of it.
class Obstacle : public engine::Component {
public:
    int32_t nbrboxes = 0;  ///< a runner passes only with more boxes than this, and gives this many up
};

/// A tile of the level-end area, tagged "BONUS"; a run that ends over one wins.
class Bonus : public engine::Component {
public:
    int32_t bonusPoints = 10;  ///< shown on the tile; no rule reads it
};

}  // namespace game
