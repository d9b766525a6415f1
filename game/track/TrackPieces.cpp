// Every piece is placed on the lane's x; the pieces' depths along z come from the level file.
#include "game/track/TrackPieces.h"

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/Tags.h"
#include "game/level/Build.h"
#include "game/track/Obstacle.h"
#include "game/track/Pickup.h"

#include <algorithm>

namespace game {

using namespace engine;

namespace {

constexpr float kObstacleDepth = 1.0f;
constexpr float kBonusTop = 0.02f;
constexpr float kBonusThickness = 0.2f;
constexpr float kDiamondSize = 0.6f;  // the pickup's trigger, a cube
constexpr float kTopInset = 0.03f;    // an obstacle's drawn top below its collider's
constexpr float kLabelGap = 0.02f;    // labels sit just off the faces they are printed on
constexpr float kCountSize = 0.9f;    // characters of an obstacle's box count, world units
constexpr float kNeedSize = 1.0f;     // characters of a race wall's "NEED" caption, world units
constexpr float kNeedRise = 0.55f;    // the caption's middle above the wall's top
constexpr int kChequerColumns = 6, kChequerRows = 2;
constexpr Color kChequerDark{0.1f, 0.1f, 0.12f, 1};
constexpr float kPostWidth = 0.2f;
constexpr float kFinishTextSize = 0.7f;

/// Builds one lane's pieces under `track`.
class LaneBuilder {
public:
    LaneBuilder(Scene& scene, GameObject& track, float x, const TrackLook& look)
        : scene_(scene), track_(track), x_(x), look_(look) {}

    /// A block `nbrboxes` units high. Its tagged collider always spans the height 0.5 of the runner's
    /// forward ray, also for an obstacle that asks for no box and shows only as a low kerb. The block
    /// is drawn a hair lower than its collider so a stack sliding over it never shares its top face.
    /// Its front face and its top show the boxes it takes, large enough to read from the camera
    /// while there is still time to spell. A wall of the race (not of the level-end area) on a lane
    /// with need labels also gets a hidden, empty "Need" caption standing on the back edge of its top,
    /// facing the runner as the front face does: seen from the camera above, it rises behind the top's
    /// count rather than over it.
    void AddObstacle(const ObstacleData& data, bool race) const {
        const float shown = data.nbrboxes > 0 ? static_cast<float>(data.nbrboxes) : 0.1f;
        const float solid = std::max(shown, 1.0f);
        const float drawn = std::max(shown - kTopInset, 0.05f);
        GameObject& o =
            build::Solid(scene_, Name("Obstacle"), &track_, {x_, drawn * 0.5f, data.z + kObstacleDepth * 0.5f},
                         {look_.blockWidth, drawn, kObstacleDepth}, look_.colors.obstacle, MeshKind::Cube, false);
        BoxCollider& c = o.AddComponent<BoxCollider>();
        c.SetSize({look_.blockWidth, solid, kObstacleDepth});
        c.SetCenter({0, (solid - drawn) * 0.5f, 0});
        o.SetTag(kObstacleTag);
        o.AddComponent<Obstacle>().nbrboxes = data.nbrboxes;
        if (data.nbrboxes <= 0) return;
        const std::string count = std::to_string(data.nbrboxes);
        Label(o, "FrontCount", {0, 0, -kObstacleDepth * 0.5f - kLabelGap}, {0, 0, 0}, count,
              std::min(kCountSize, drawn * 0.9f));
        Label(o, "TopCount", {0, drawn * 0.5f + kLabelGap, 0}, {90, 0, 0}, count, kCountSize);
        if (race && look_.needLabels)
            Label(o, "Need", {0, drawn * 0.5f + kNeedRise, kObstacleDepth * 0.5f}, {0, 0, 0}, "", kNeedSize)
                .SetActive(false);
    }

    void AddDiamond(const DiamondData& data) const {
        GameObject& d = scene_.CreateObject(Name("Diamond"), &track_);
        d.SetLocalPosition({x_, data.y, data.z});
        BoxCollider& c = d.AddComponent<BoxCollider>();
        c.SetSize({kDiamondSize, kDiamondSize, kDiamondSize});
        c.SetTrigger(true);
        d.AddComponent<Pickup>();
        // The gem turns as it is drawn; the turn is looks only, so the game never steps it.
        build::Solid(scene_, "Gem", &d, {0, 0, 0}, {0.45f, 0.55f, 0.45f}, look_.colors.diamond, MeshKind::Diamond,
                     false);
    }

    /// The finish trigger, and its gate: a chequered band across the lane, a post on either side
    /// and "FINISH" on the ground before it. Only the trigger collides.
    void AddFinishLine(float z) const {
        const float height = look_.finishHeight;
        GameObject& line = scene_.CreateObject(Name("FinishLine"), &track_);
        line.SetLocalPosition({x_, height * 0.5f, z});
        BoxCollider& c = line.AddComponent<BoxCollider>();
        c.SetSize({look_.laneWidth, height, 0.2f});
        c.SetTrigger(true);
        look_.addFinishLine(line);
        const float ground = -height * 0.5f;
        const float square = look_.laneWidth / kChequerColumns;
        for (int row = 0; row < kChequerRows; ++row)
            for (int col = 0; col < kChequerColumns; ++col)
                build::Solid(scene_, "FinishStripe", &line,
                             {(col + 0.5f) * square - look_.laneWidth * 0.5f, ground + 0.01f, (row - 0.5f) * square},
                             {square, 0.02f, square}, (row + col) % 2 ? kChequerDark : look_.colors.finish,
                             MeshKind::Cube, false);
        for (const float side : {-1.0f, 1.0f})
            build::Solid(scene_, "FinishPost", &line,
                         {side * (look_.laneWidth * 0.5f + kPostWidth), ground + kFinishPostHeight * 0.5f, 0},
                         {kPostWidth, kFinishPostHeight, kPostWidth}, look_.colors.finish, MeshKind::Cylinder, false);
        Label(line, "FinishText", {0, ground + 0.03f, -square - 0.7f}, {90, 0, 0}, "FINISH", kFinishTextSize);
    }

    /// The i-th tile of the level-end area (from 0).
    void AddBonus(const BonusData& data, size_t i) const {
        GameObject& tile = build::Solid(
            scene_, Name("Bonus"), &track_, {x_, kBonusTop - kBonusThickness * 0.5f, data.z + data.length * 0.5f},
            {look_.laneWidth, kBonusThickness, data.length}, i % 2 ? look_.colors.bonusB : look_.colors.bonusA);
        tile.SetTag(kBonusTag);
        Bonus& bonus = tile.AddComponent<Bonus>();
        if (!look_.scoredBonus) return;
        const int points = 10 * static_cast<int>(i + 1);
        bonus.bonusPoints = points;
        GameObject& label = scene_.CreateObject("Points", &tile);
        label.SetLocalPosition({0, kBonusThickness * 0.5f + 0.01f, 0});
        label.SetLocalEulerAngles({90, 0, 0});
        // The tile's rank, not its points: a win on a tile awards none.
        label.AddComponent<TextMesh>().text = std::to_string(i + 1);
    }

    void AddLevelEnd(const LevelEndData& data) const {
        for (const ObstacleData& o : data.obstacles) AddObstacle(o, false);
        for (size_t i = 0; i < data.bonus.size(); ++i) AddBonus(data.bonus[i], i);
        build::Solid(scene_, Name("LevelEndWall"), &track_, {x_, kEndWallHeight * 0.5f, data.end + 0.5f},
                     {look_.blockWidth, kEndWallHeight, 1}, look_.colors.endWall)
            .SetTag(kFinishTag);
    }

    void AddGround(float from, float to) const {
        build::Solid(scene_, Name("Ground"), &track_, {x_, -0.25f, (from + to) * 0.5f},
                     {look_.laneWidth, 0.5f, to - from}, look_.colors.ground, MeshKind::Cube, false);
    }

private:
    GameObject& Label(GameObject& parent, const char* name, Vec3 local, Vec3 euler, std::string text,
                      float size) const {
        GameObject& o = scene_.CreateObject(name, &parent);
        o.SetLocalPosition(local);
        o.SetLocalEulerAngles(euler);
        TextMesh& t = o.AddComponent<TextMesh>();
        t.text = std::move(text);
        t.characterSize = size;
        return o;
    }

    [[nodiscard]] std::string Name(const char* piece) const { return piece + look_.suffix; }

    Scene& scene_;
    GameObject& track_;
    float x_;
    const TrackLook& look_;
};

/// Track pieces never move once built: their colliders go to the physics world's still boxes.
void MarkStill(const GameObject& o) {
    for (const auto& c : o.components())
        if (auto* collider = dynamic_cast<BoxCollider*>(c.get())) collider->isStatic = true;
    for (const GameObject* child : o.children()) MarkStill(*child);
}

}  // namespace

GameObject& BuildTrackPieces(Scene& scene, const TrackData& t, const TrackLook& look) {
    GameObject& track = scene.CreateObject(look.trackName);
    const LaneBuilder lane(scene, track, t.x, look);
    // The ground runs a little before the start and past the end wall.
    lane.AddGround(-4, t.levelEnd.end + 6);
    for (const ObstacleData& o : t.obstacles) lane.AddObstacle(o, true);
    for (const DiamondData& d : t.diamonds) lane.AddDiamond(d);
    lane.AddFinishLine(t.finish);
    lane.AddLevelEnd(t.levelEnd);
    MarkStill(track);
    return track;
}

float TallestLevelEndPiece(const TrackData& t) {
    float tallest = std::max(kEndWallHeight, kFinishPostHeight);
    for (const ObstacleData& o : t.levelEnd.obstacles) tallest = std::max(tallest, static_cast<float>(o.nbrboxes));
    return tallest;
}

}  // namespace game
