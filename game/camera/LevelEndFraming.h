// Where the camera stands once the finish line is crossed: turned to the level-end view, far enough
// back that the ramp's row and the level-end area of the player's lane all show between the HUD and
// the ramp's keys, on the narrowest phone the game is played on.
#pragma once

#include "engine/core/math.h"

#include <vector>

namespace game {

/// The screen rectangle the framed points must fall in: fractions of the screen's height from the top
/// and of its width, on a screen `aspect` wide per unit of height.
struct LevelEndFramingTargets {
    float topFromTop = 0.17f;     ///< under the race ribbon
    float bottomFromTop = 0.62f;  ///< above the ramp's caption and keys
    float sideMargin = 0.04f;     ///< kept clear at each side
    float aspect = 9.0f / 19.5f;  ///< the tallest phones'
};

/// The nearest camera position, for a camera turned by `eulerDegrees` with a vertical field of view of
/// `fieldOfView` degrees, that shows every one of `points` inside `targets`' rectangle, centred in it.
[[nodiscard]] engine::Vec3 FrameLevelEnd(const std::vector<engine::Vec3>& points, engine::Vec3 eulerDegrees,
                                         float fieldOfView, const LevelEndFramingTargets& targets = {});

}  // namespace game
