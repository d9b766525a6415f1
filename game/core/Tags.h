// The tags the game gives its objects and asks about: what a runner's rays, a pickup's trigger and
// the pad's word builder tell apart.
#pragma once

namespace game {

inline constexpr const char* kObstacleTag = "OBSTACLE";  ///< a wall a runner pays boxes to pass
inline constexpr const char* kBoxTag = "BOX";            ///< a letter box of the player's stack
inline constexpr const char* kBoxAITag = "BOXAI";        ///< a letter box of the AI's stack
inline constexpr const char* kLetterTag = "LETTER";      ///< a dot of the letter pad
inline constexpr const char* kFinishTag = "FINISH";      ///< the level-end's end wall
inline constexpr const char* kBonusTag = "BONUS";        ///< a bonus tile of the level-end area

}  // namespace game
