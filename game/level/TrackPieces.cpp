// Every piece is placed on the lane's x; the pieces' depths along z come from the level file.
#include "game/level/TrackPieces.h"

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/level/Build.h"
#include "game/runner/Obstacle.h"
#include "game/runner/Pickup.h"
#include "game/runner/Spinner.h"

#include <algorithm>

namespace game {

using namespace engine;

namespace {

// Obstacle z values in the level file are near faces: a block's centre goes half this depth
// further on, so a wall at z 15 fills 15 to 16.
constexpr float kObstacleDepth = 1.0f;
// Ground tops lie at y 0, so bonus tiles show 0.02 above them instead of sharing a surface with
// the ground.
constexpr float kBonusTop = 0.02f;
constexpr float kBonusThickness = 0.2f;
constexpr float kDiamondSize = 0.6f;  // the pickup's trigger, a cube
constexpr float kEndWallHeight = 4.0f;

/// Builds one lane's pieces under `track`.
class LaneBuilder {
public:
    LaneBuilder(Scene& scene, GameObject& track, float x, const TrackLook& look)
        : scene_(scene), track_(track), x_(x), look_(look) {}

    /// A block `nbrboxes` units high. Its tagged collider always spans the height 0.5 of the runner's
    /// forward ray, also for an obstacle that asks for no box and shows only as a low kerb.
    void AddObstacle(const ObstacleData& data) const {
        // Height on screen and height of the collider part here. For 0 boxes, shown is 0.1 and
        // solid 1; for 3 boxes both are 3.
        const float shown = data.nbrboxes > 0 ? static_cast<float>(data.nbrboxes) : 0.1f;
        const float solid = std::max(shown, 1.0f);
        GameObject& o =
            build::Solid(scene_, Name("Obstacle"), &track_, {x_, shown * 0.5f, data.z + kObstacleDepth * 0.5f},
                         {look_.blockWidth, shown, kObstacleDepth}, look_.colors.obstacle, MeshKind::Cube, false);
        BoxCollider& c = o.AddComponent<BoxCollider>();
        c.size = {look_.blockWidth, solid, kObstacleDepth};
        // The block's origin is at half its shown height, so the collider is lifted by half the
        // difference to keep its bottom on the ground. A kerb centred at 0.05 gets an offset of
        // 0.45, and its collider spans 0 to 1.
        c.center = {0, (solid - shown) * 0.5f, 0};
        o.SetTag("OBSTACLE");
        // Takes the file's count, not the shown height, so a kerb still asks for 0 boxes.
        o.AddComponent<Obstacle>().nbrboxes = data.nbrboxes;
    }

    // The trigger sits on the parent and the spinning gem on a child, so the rotation never turns
    // the trigger box, which is a little larger than the gem on each axis.
    void AddDiamond(const DiamondData& data) const {
        GameObject& d = scene_.CreateObject(Name("Diamond"), &track_);
        d.localPosition = {x_, data.y, data.z};
        BoxCollider& c = d.AddComponent<BoxCollider>();
        c.size = {kDiamondSize, kDiamondSize, kDiamondSize};
        c.isTrigger = true;
        d.AddComponent<Pickup>();
        build::Solid(scene_, "Gem", &d, {0, 0, 0}, {0.45f, 0.55f, 0.45f}, look_.colors.diamond, MeshKind::Diamond,
                     false)
            .AddComponent<Spinner>();
    }

    void AddFinishLine(float z) const {
        const float height = look_.finishHeight;
        GameObject& line = scene_.CreateObject(Name("FinishLine"), &track_);
        line.localPosition = {x_, height * 0.5f, z};
        BoxCollider& c = line.AddComponent<BoxCollider>();
        c.size = {look_.laneWidth, height, 0.2f};
        c.isTrigger = true;
        look_.addFinishLine(line);
        // The parent's origin is at half the finish height, so subtracting that half brings the
        // stripe back down: its centre lies at y 0.01 and its faces at 0 and 0.02, whatever the
        // height.
        build::Solid(scene_, "FinishStripe", &line, {0, 0.01f - height * 0.5f, 0}, {look_.laneWidth, 0.02f, 0.6f},
                     look_.colors.finish, MeshKind::Cube, false);
    }

    /// The i-th tile of the level-end area (from 0).
    void AddBonus(const BonusData& data, size_t i) const {
        GameObject& tile = build::Solid(
            scene_, Name("Bonus"), &track_, {x_, kBonusTop - kBonusThickness * 0.5f, data.z + data.length * 0.5f},
            {look_.laneWidth, kBonusThickness, data.length}, i % 2 ? look_.colors.bonusB : look_.colors.bonusA);
        tile.SetTag("BONUS");
        Bonus& bonus = tile.AddComponent<Bonus>();
        // Without scoring, the tile keeps the Bonus component's own default points and gets no
        // label.
        if (!look_.scoredBonus) return;
        // Points depend on the tile's place in the list, not on its z: the first gives 10, the
        // third 30. Reordering the file's tiles changes both scores and colours.
        const int points = 10 * static_cast<int>(i + 1);
        bonus.bonusPoints = points;
        GameObject& label = scene_.CreateObject("Points", &tile);
        label.localPosition = {0, kBonusThickness * 0.5f + 0.01f, 0};
        label.localEulerAngles = {90, 0, 0};
        label.AddComponent<TextMesh>().text = "+" + std::to_string(points);
    }

    void AddLevelEnd(const LevelEndData& data) const {
        for (const ObstacleData& o : data.obstacles) AddObstacle(o);
        for (size_t i = 0; i < data.bonus.size(); ++i) AddBonus(data.bonus[i], i);
        // Centred half its depth past the end value, so the wall's near face stands exactly at
        // data.end.
        build::Solid(scene_, Name("LevelEndWall"), &track_, {x_, kEndWallHeight * 0.5f, data.end + 0.5f},
                     {look_.blockWidth, kEndWallHeight, 1}, look_.colors.endWall)
            .SetTag("FINISH");
    }

    void AddGround(float from, float to) const {
        build::Solid(scene_, Name("Ground"), &track_, {x_, -0.25f, (from + to) * 0.5f},
                     {look_.laneWidth, 0.5f, to - from}, look_.colors.ground, MeshKind::Cube, false);
    }

private:
    [[nodiscard]] std::string Name(const char* piece) const { return piece + look_.suffix; }

    Scene& scene_;
    GameObject& track_;
    float x_;
    // Held by reference, like the scene and the track, so the look must outlive the builder.
    const TrackLook& look_;
};

}  // namespace

// The track object is left where it was created; each piece carries the lane's x in its own local
// position. Moving the track by x as well would shift the lane twice.
GameObject& BuildTrackPieces(Scene& scene, const TrackData& t, const TrackLook& look) {
    GameObject& track = scene.CreateObject(look.trackName);
    const LaneBuilder lane(scene, track, t.x, look);
    // The ground runs a little before the start and past the end wall.
    lane.AddGround(-4, t.levelEnd.end + 6);
    for (const ObstacleData& o : t.obstacles) lane.AddObstacle(o);
    for (const DiamondData& d : t.diamonds) lane.AddDiamond(d);
    lane.AddFinishLine(t.finish);
    lane.AddLevelEnd(t.levelEnd);
    return track;
}

}  // namespace game
