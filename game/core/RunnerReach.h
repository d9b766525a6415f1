// How far a runner looks and how deep its boxes are: what the runner's steps, the level checker and
// the level reader agree on.
#pragma once

namespace game::runner {

inline constexpr float kRayHeight = 0.5f;     ///< world height of both rays' origin: the lowest box's middle
inline constexpr float kRayDistance = 0.7f;   ///< reach of the forward and the downward ray
inline constexpr float kBoxHalfDepth = 0.5f;  ///< a letter box's half size along z, about its runner's z
inline constexpr float kWallGap = 0.1f;       ///< least room between a stack's front and a wall's face

}  // namespace game::runner
