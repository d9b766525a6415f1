// Assembly of the player's side of the level scene: the track with its pieces, the runner with its
// avatar, the stack and ramp managers with their templates, and the camera follow.
//
// Heights: the ground's top is at 0, boxes are one unit tall and the runner's origin stands at 0.5,
// so a new box placed at the runner's position sits on the ground. Bonus tiles rise just above the
// ground so that the runner's downward ray (from 0.5, reaching -0.2) finds them.
#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "engine/render/effect.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/CharacterManager.h"
#include "game/level/Build.h"
#include "game/level/SceneContext.h"
#include "game/runner/CharacterController.h"
#include "game/runner/FinishLine.h"
#include "game/runner/FollowPlayer.h"
#include "game/runner/LevelEndManager.h"
#include "game/runner/Obstacle.h"
#include "game/runner/Pickup.h"
#include "game/runner/Player.h"
#include "game/runner/RunnerTemplates.h"
#include "game/runner/Spinner.h"
#include "game/runner/StackManager.h"

#include <algorithm>
#include <string>

namespace game {

namespace {
constexpr float kCameraHeight = 9;
constexpr float kCameraBehind = -7;
}  // namespace

using namespace engine;

namespace {

constexpr float kTrackWidth = 2.4f;
constexpr float kBlockWidth = 2.0f;     // obstacles and the end wall
constexpr float kObstacleDepth = 1.0f;
constexpr float kBonusTop = 0.02f;
constexpr float kBonusThickness = 0.2f;
constexpr float kDiamondSize = 0.6f;    // the pickup's trigger, a cube
constexpr float kRunnerHeight = 0.5f;   // the runner's origin
constexpr float kAvatarStart = 0.1f;    // the avatar's feet over an empty stack
constexpr float kFinishHeight = 2.0f;   // the finish trigger: tall enough to meet the runner's collider
constexpr float kEndWallHeight = 4.0f;

const Color kGround{0.42f, 0.45f, 0.5f, 1};
const Color kObstacle{0.85f, 0.3f, 0.35f, 1};
const Color kDiamond{0.3f, 0.85f, 1.0f, 1};
const Color kFinish{1, 1, 1, 1};
const Color kBonusA{0.35f, 0.8f, 0.4f, 1};
const Color kBonusB{0.95f, 0.8f, 0.25f, 1};
const Color kEndWall{0.55f, 0.35f, 0.85f, 1};
const Color kAvatar{0.25f, 0.45f, 0.95f, 1};

/// A block `nbrboxes` units high. Its tagged collider always spans the height 0.5 of the runner's
/// forward ray, also for an obstacle that asks for no box and shows only as a low kerb.
void AddObstacle(Scene& scene, GameObject& track, float x, const ObstacleData& data) {
    const float shown = data.nbrboxes > 0 ? static_cast<float>(data.nbrboxes) : 0.1f;
    const float solid = std::max(shown, 1.0f);
    GameObject& o = build::Solid(scene, "Obstacle", &track, {x, shown * 0.5f, data.z + kObstacleDepth * 0.5f},
                                 {kBlockWidth, shown, kObstacleDepth}, kObstacle, MeshKind::Cube, false);
    BoxCollider& c = o.AddComponent<BoxCollider>();
    c.size = {kBlockWidth, solid, kObstacleDepth};
    c.center = {0, (solid - shown) * 0.5f, 0};
    o.SetTag("OBSTACLE");
    o.AddComponent<Obstacle>().nbrboxes = data.nbrboxes;
}

void AddDiamond(Scene& scene, GameObject& track, float x, const DiamondData& data) {
    GameObject& d = scene.CreateObject("Diamond", &track);
    d.localPosition = {x, data.y, data.z};
    BoxCollider& c = d.AddComponent<BoxCollider>();
    c.size = {kDiamondSize, kDiamondSize, kDiamondSize};
    c.isTrigger = true;
    d.AddComponent<Pickup>();
    GameObject& gem = build::Solid(scene, "Gem", &d, {0, 0, 0}, {0.45f, 0.55f, 0.45f}, kDiamond, MeshKind::Diamond, false);
    gem.AddComponent<Spinner>();
}

void AddFinishLine(Scene& scene, GameObject& track, float x, float z) {
    GameObject& line = scene.CreateObject("FinishLine", &track);
    line.localPosition = {x, kFinishHeight * 0.5f, z};
    BoxCollider& c = line.AddComponent<BoxCollider>();
    c.size = {kTrackWidth, kFinishHeight, 0.2f};
    c.isTrigger = true;
    line.AddComponent<FinishLine>();
    build::Solid(scene, "FinishStripe", &line, {0, 0.01f - kFinishHeight * 0.5f, 0}, {kTrackWidth, 0.02f, 0.6f}, kFinish,
                 MeshKind::Cube, false);
}

void AddBonus(Scene& scene, GameObject& track, float x, const BonusData& data, int points, Color color) {
    GameObject& tile = build::Solid(scene, "Bonus", &track, {x, kBonusTop - kBonusThickness * 0.5f, data.z + data.length * 0.5f},
                                    {kTrackWidth, kBonusThickness, data.length}, color);
    tile.SetTag("BONUS");
    tile.AddComponent<Bonus>().bonusPoints = points;
    GameObject& label = scene.CreateObject("Points", &tile);
    label.localPosition = {0, kBonusThickness * 0.5f + 0.01f, 0};
    label.localEulerAngles = {90, 0, 0};
    label.AddComponent<TextMesh>().text = "+" + std::to_string(points);
}

void AddLevelEnd(Scene& scene, GameObject& track, float x, const LevelEndData& data) {
    for (const ObstacleData& o : data.obstacles) AddObstacle(scene, track, x, o);
    for (size_t i = 0; i < data.bonus.size(); ++i)
        AddBonus(scene, track, x, data.bonus[i], 10 * static_cast<int>(i + 1), i % 2 ? kBonusB : kBonusA);
    GameObject& wall = build::Solid(scene, "LevelEndWall", &track, {x, kEndWallHeight * 0.5f, data.end + 0.5f},
                                    {kBlockWidth, kEndWallHeight, 1}, kEndWall);
    wall.SetTag("FINISH");
}

void AddTrack(SceneContext& ctx) {
    Scene& scene = ctx.scene;
    const TrackData& t = ctx.level.player;
    GameObject& track = scene.CreateObject("PlayerTrack");
    const float from = -4, to = t.levelEnd.end + 6;
    build::Solid(scene, "Ground", &track, {t.x, -0.25f, (from + to) * 0.5f}, {kTrackWidth, 0.5f, to - from}, kGround,
                 MeshKind::Cube, false);
    for (const ObstacleData& o : t.obstacles) AddObstacle(scene, track, t.x, o);
    for (const DiamondData& d : t.diamonds) AddDiamond(scene, track, t.x, d);
    AddFinishLine(scene, track, t.x, t.finish);
    AddLevelEnd(scene, track, t.x, t.levelEnd);
}

GameObject& AddRunner(SceneContext& ctx) {
    GameObject& runner = ctx.scene.CreateObject("PlayerRunner");
    runner.localPosition = {ctx.level.player.x, kRunnerHeight, 0};
    runner.AddComponent<Character>();
    Rigidbody& body = runner.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    // A trigger, so that it meets the finish line and the pickups but never blocks a ray.
    runner.AddComponent<BoxCollider>().isTrigger = true;
    runner.AddComponent<CharacterController>()._moveSpeed = ctx.level.player.speed;
    return runner;
}

void AddAvatar(SceneContext& ctx, GameObject& runner) {
    Scene& scene = ctx.scene;
    GameObject& avatar = scene.CreateObject("PlayerAvatar", &runner);
    avatar.localPosition = {0, kAvatarStart - kRunnerHeight, 0};
    avatar.AddComponent<Animator>();
    build::Solid(scene, "Body", &avatar, {0, 0.6f, 0}, {0.6f, 1.2f, 0.6f}, kAvatar, MeshKind::Capsule, false);
    GameObject& trail = scene.CreateObject("Trail", &avatar);
    trail.localPosition = {0, 0.3f, -0.4f};
    trail.AddComponent<ParticleEffect>().kind = EffectKind::Trail;
    trail.SetActive(false);
    Player& player = avatar.AddComponent<Player>();
    player.trailFX = trail.SelfRef();
    player.confettiRainFX = runner::ConfettiTemplate();
}

void AddManagers(SceneContext& ctx) {
    const PrefabRef box = runner::BoxTemplate(ctx.sounds.box);
    ctx.stackManager->AddComponent<StackManager>().boxTemplate = box;

    GameObject& rampStart = ctx.scene.CreateObject("RampStart");
    rampStart.localPosition = ctx.level.ramp.start;
    LevelEndManager& ramp = ctx.levelEndManager->AddComponent<LevelEndManager>();
    ramp.startPos = rampStart.SelfRef();
    ramp.levelEndText = ctx.level.ramp.letters;
    ramp.boxTemplate = box;
    ramp.errorBoxTemplate = runner::ErrorBoxTemplate(ctx.sounds.error);
    ramp.levelEndPlaceholderTemplate = runner::PlaceholderTemplate();
}

}  // namespace

void BuildPlayerTrack(SceneContext& ctx) {
    AddManagers(ctx);
    AddTrack(ctx);
    GameObject& runner = AddRunner(ctx);
    AddAvatar(ctx, runner);
    // Higher and further back than the follow's defaults, so the runner and its stack stand in the
    // upper half of the portrait screen, clear of the letter pad.
    FollowPlayer& follow = ctx.mainCamera->AddComponent<FollowPlayer>();
    follow.player = runner.SelfRef();
    follow.yOffset = kCameraHeight;
    follow.zOffset = kCameraBehind;
    ctx.playerRunner = &runner;
}

}  // namespace game
