// One lane of the race track, built from the level's description of it: the ground, the obstacles,
// the diamonds, the finish line and the level-end area. Both runners' lanes are made here and differ
// only in what TrackLook says.
//
// Heights: the ground's top is at 0 and boxes are one unit tall. The runners' forward ray runs at 0.5,
// so every obstacle's collider and the end wall reach above it; their downward ray reaches 0.7 below
// that, so bonus tiles lie just above the ground.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/level/LevelData.h"

#include <string>

namespace game {

inline constexpr float kEndWallHeight = 4.0f;     ///< the end object's height, world units
inline constexpr float kFinishPostHeight = 4.0f;  ///< the finish gate's posts, world units

/// The colours of a lane's pieces.
struct TrackColors {
    engine::Color ground{0.42f, 0.45f, 0.5f, 1};
    engine::Color obstacle{0.85f, 0.3f, 0.35f, 1};
    engine::Color diamond{0.3f, 0.85f, 1.0f, 1};
    engine::Color finish{1, 1, 1, 1};             ///< the stripe on the ground under the finish line
    engine::Color bonusA{0.35f, 0.8f, 0.4f, 1};   ///< the first, third, ... bonus tile
    engine::Color bonusB{0.95f, 0.8f, 0.25f, 1};  ///< the second, fourth, ... bonus tile
    engine::Color endWall{0.55f, 0.35f, 0.85f, 1};
};

/// What sets one lane's pieces apart from the other lane's.
struct TrackLook {
    std::string trackName;  ///< the root object every piece hangs under
    std::string suffix;     ///< appended to each piece's own name: "Obstacle" + suffix, "Diamond" + suffix, ...
    float laneWidth;        ///< of the ground, the finish line and the bonus tiles
    float blockWidth;       ///< of the obstacles and the end wall
    float finishHeight;     ///< of the finish line's trigger, standing on the ground
    bool scoredBonus;  ///< bonus tiles hold 10, 20, 30, ... points in track order and show their rank (1, 2, 3, ...)
    void (*addFinishLine)(engine::GameObject& line);  ///< adds the lane's own finish-line component
    TrackColors colors{};
    /// The race's walls (before the finish line) carry a "Need" caption, hidden and empty, beside their
    /// "FrontCount" and "TopCount" labels, for the player's stack to fill in (WallNeeds).
    bool needLabels = false;
};

/// Builds the lane `track` describes, on its lane x, under a new root object named `look.trackName`.
/// A piece tagged "OBSTACLE" carries an Obstacle, a tile tagged "BONUS" a Bonus; the end wall is
/// tagged "FINISH".
engine::GameObject& BuildTrackPieces(engine::Scene& scene, const TrackData& track, const TrackLook& look);

/// The height of the tallest piece from the finish line on: the gate's posts, the level-end walls, the
/// end object.
[[nodiscard]] float TallestLevelEndPiece(const TrackData& track);

}  // namespace game
