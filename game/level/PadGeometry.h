// Where the pad's letter dots lie and how large they are, in the pad's own units: the pad is assembled
// from these, and a level whose own layout makes two dots overlap is refused with them.
#pragma once

#include "engine/core/math.h"
#include "game/level/LevelData.h"

#include <cstddef>
#include <vector>

namespace game {

inline constexpr engine::Vec2 kPadSize{900, 800};  ///< the dots' rectangle, canvas units
inline constexpr float kPadBottom = 80;            ///< the dots' rectangle's lower edge over the canvas's, units

/// The shuffle button: a round button in a lower corner of the pad, clear of the dots on their circle.
inline constexpr float kShuffleButtonSize = 140;  ///< its diameter, canvas units: 46 CSS px on a 360-wide phone
/// Its centre in the pad's space: the lower right corner, the lower left one for a left-handed player.
[[nodiscard]] engine::Vec2 ShuffleButtonCentre(bool leftHanded);

/// Dot centres in the pad's space: the level's own layout (fractions of the pad), or evenly on a
/// circle, the first at the top, going clockwise.
std::vector<engine::Vec2> DotCentres(const PadData& pad);

/// The diameter of each of `count` dots, canvas units: the side of the square its circle is drawn in
/// and takes the finger in.
float DotSize(size_t count);

}  // namespace game
