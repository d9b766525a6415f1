// The animator parameters that pick a runner figure's pose: the game sets them, the platform's
// figure reads them. The names are the animator's own and stay as they are.
#pragma once

#include "engine/render/animator.h"

namespace engine::pose {

inline constexpr AnimatorBool kSurfing{"isSurfing"};   ///< riding its stack forward
inline constexpr AnimatorBool kFalling{"isFalling"};   ///< dropping after the level-end area
inline constexpr AnimatorBool kWin{"isWin"};           ///< the race is over and won
inline constexpr AnimatorTrigger kDefeat{"isDefeat"};  ///< the race is lost: the defeat plays once

}  // namespace engine::pose
