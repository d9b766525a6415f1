// Assembly of the AI's side of the level scene from the level's "ai" section: the box column's
// manager and template, the track with its pieces on the AI's own lane, and the runner with its avatar.
//
// Heights: the ground's top is at 0, boxes are one unit tall and the runner's origin stands at 0.5,
// inside its lowest box. Its forward ray runs at 0.5, so every obstacle's collider and the end object
// reach above it; its downward ray reaches 0.7 below, so bonus tiles lie just above the ground.
#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "engine/render/effect.h"
#include "engine/render/mesh_renderer.h"
#include "game/ai/BoxAI.h"
#include "game/ai/CharacterControllerAI.h"
#include "game/ai/FinishLineAI.h"
#include "game/ai/PlayerAI.h"
#include "game/ai/StackManagerAI.h"
#include "game/core/CharacterManager.h"
#include "game/level/Build.h"
#include "game/level/SceneContext.h"
#include "game/runner/Obstacle.h"
#include "game/runner/Pickup.h"
#include "game/runner/RunnerTemplates.h"
#include "game/runner/Spinner.h"

#include <algorithm>
#include <memory>

namespace game {

using namespace engine;

namespace {

constexpr float kLaneWidth = 2.0f;
constexpr float kBlockWidth = 1.8f;  // obstacles and the end wall
constexpr float kObstacleDepth = 1.0f;
constexpr float kBonusTop = 0.02f;
constexpr float kBonusThickness = 0.2f;
constexpr float kDiamondSize = 0.6f;   // the pickup's trigger, a cube
constexpr float kRunnerHeight = 0.5f;  // the runner's origin
constexpr float kAvatarStart = 0.1f;   // the avatar's feet over an empty column
constexpr float kFinishHeight = 4.0f;  // the finish trigger reaches above any realistic column
constexpr float kEndWallHeight = 4.0f;
constexpr float kFaceGap = 0.51f;  // letters sit just off the box's faces

const Color kBoxColor{0.55f, 0.75f, 0.98f, 1};  // the player's boxes are cream
const Color kInk{0.05f, 0.1f, 0.3f, 1};
const Color kAvatar{0.9f, 0.25f, 0.25f, 1};
const Color kTrail{1, 0.5f, 0.45f, 0.8f};
const Color kGround{0.42f, 0.45f, 0.5f, 1};
const Color kObstacle{0.85f, 0.3f, 0.35f, 1};
const Color kDiamond{0.3f, 0.85f, 1.0f, 1};
const Color kFinish{1, 1, 1, 1};
const Color kBonusA{0.35f, 0.8f, 0.4f, 1};
const Color kBonusB{0.95f, 0.8f, 0.25f, 1};
const Color kEndWall{0.55f, 0.35f, 0.85f, 1};

Ref<TextMesh> AddLabel(GameObject& box, const char* name, Vec3 local, Vec3 euler) {
    GameObject& o = box.scene().CreateObject(name, &box);
    o.localPosition = local;
    o.localEulerAngles = euler;
    TextMesh& t = o.AddComponent<TextMesh>();
    t.color = kInk;
    return t.SelfRef<TextMesh>();
}

/// A one-unit letter box tagged "BOXAI", lettered on its back face (towards the camera) and its right
/// face (towards the player's lane).
void BuildBox(GameObject& root, const MaterialRef& look) {
    root.SetTag("BOXAI");
    root.AddComponent<MeshRenderer>().materials = {look};
    root.AddComponent<BoxCollider>();
    root.AddComponent<Rigidbody>();
    AudioSource& audio = root.AddComponent<AudioSource>();
    BoxAI& box = root.AddComponent<BoxAI>();
    box.audioSource = audio.SelfRef<AudioSource>();
    box.backLetterText = AddLabel(root, "BackLetter", {0, 0, -kFaceGap}, {0, 0, 0});
    box.rightLetterText = AddLabel(root, "RightLetter", {kFaceGap, 0, 0}, {0, -90, 0});
}

PrefabRef BoxTemplate() {
    const MaterialRef look = build::Material("BoxAI", kBoxColor);
    return std::make_shared<const Prefab>(Prefab{"BoxAI", [look](GameObject& root) { BuildBox(root, look); }});
}

/// A block `nbrboxes` units high. Its tagged collider always spans the height 0.5 of the runner's
/// forward ray, also for an obstacle that asks for no box and shows only as a low kerb.
void AddObstacle(Scene& scene, GameObject& track, float x, const ObstacleData& data) {
    const float shown = data.nbrboxes > 0 ? static_cast<float>(data.nbrboxes) : 0.1f;
    const float solid = std::max(shown, 1.0f);
    GameObject& o = build::Solid(scene, "ObstacleAI", &track, {x, shown * 0.5f, data.z + kObstacleDepth * 0.5f},
                                 {kBlockWidth, shown, kObstacleDepth}, kObstacle, MeshKind::Cube, false);
    BoxCollider& c = o.AddComponent<BoxCollider>();
    c.size = {kBlockWidth, solid, kObstacleDepth};
    c.center = {0, (solid - shown) * 0.5f, 0};
    o.SetTag("OBSTACLE");
    o.AddComponent<Obstacle>().nbrboxes = data.nbrboxes;
}

void AddDiamond(Scene& scene, GameObject& track, float x, const DiamondData& data) {
    GameObject& d = scene.CreateObject("DiamondAI", &track);
    d.localPosition = {x, data.y, data.z};
    BoxCollider& c = d.AddComponent<BoxCollider>();
    c.size = {kDiamondSize, kDiamondSize, kDiamondSize};
    c.isTrigger = true;
    d.AddComponent<Pickup>();
    build::Solid(scene, "Gem", &d, {0, 0, 0}, {0.45f, 0.55f, 0.45f}, kDiamond, MeshKind::Diamond, false)
        .AddComponent<Spinner>();
}

void AddFinishLine(Scene& scene, GameObject& track, float x, float z) {
    GameObject& line = scene.CreateObject("FinishLineAI", &track);
    line.localPosition = {x, kFinishHeight * 0.5f, z};
    BoxCollider& c = line.AddComponent<BoxCollider>();
    c.size = {kLaneWidth, kFinishHeight, 0.2f};
    c.isTrigger = true;
    line.AddComponent<FinishLineAI>();
    build::Solid(scene, "FinishStripe", &line, {0, 0.01f - kFinishHeight * 0.5f, 0}, {kLaneWidth, 0.02f, 0.6f}, kFinish,
                 MeshKind::Cube, false);
}

void AddLevelEnd(Scene& scene, GameObject& track, float x, const LevelEndData& data) {
    for (const ObstacleData& o : data.obstacles) AddObstacle(scene, track, x, o);
    for (size_t i = 0; i < data.bonus.size(); ++i) {
        const BonusData& b = data.bonus[i];
        GameObject& tile =
            build::Solid(scene, "BonusAI", &track, {x, kBonusTop - kBonusThickness * 0.5f, b.z + b.length * 0.5f},
                         {kLaneWidth, kBonusThickness, b.length}, i % 2 ? kBonusB : kBonusA);
        tile.SetTag("BONUS");
        tile.AddComponent<Bonus>();
    }
    build::Solid(scene, "LevelEndWallAI", &track, {x, kEndWallHeight * 0.5f, data.end + 0.5f},
                 {kBlockWidth, kEndWallHeight, 1}, kEndWall)
        .SetTag("FINISH");
}

void AddTrack(Scene& scene, const TrackData& t) {
    GameObject& track = scene.CreateObject("AITrack");
    const float from = -4, to = t.levelEnd.end + 6;
    build::Solid(scene, "GroundAI", &track, {t.x, -0.25f, (from + to) * 0.5f}, {kLaneWidth, 0.5f, to - from}, kGround,
                 MeshKind::Cube, false);
    for (const ObstacleData& o : t.obstacles) AddObstacle(scene, track, t.x, o);
    for (const DiamondData& d : t.diamonds) AddDiamond(scene, track, t.x, d);
    AddFinishLine(scene, track, t.x, t.finish);
    AddLevelEnd(scene, track, t.x, t.levelEnd);
}

GameObject& AddRunner(Scene& scene, const TrackData& t) {
    GameObject& runner = scene.CreateObject("AIRunner");
    runner.localPosition = {t.x, kRunnerHeight, 0};
    runner.AddComponent<CharacterAI>();
    Rigidbody& body = runner.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    // A trigger until a fall hands it to physics: it meets the finish line but never blocks a ray.
    runner.AddComponent<BoxCollider>().isTrigger = true;
    runner.AddComponent<CharacterControllerAI>()._moveSpeed = t.speed;
    return runner;
}

/// The AI's figure travels with the runner; it sets only its own height.
void AddAvatar(Scene& scene, GameObject& runner) {
    GameObject& avatar = scene.CreateObject("PlayerAI", &runner);
    avatar.localPosition = {0, kAvatarStart - kRunnerHeight, 0};
    avatar.AddComponent<Animator>();
    build::Solid(scene, "Body", &avatar, {0, 0.6f, 0}, {0.6f, 1.2f, 0.6f}, kAvatar, MeshKind::Capsule, false);
    GameObject& trail = scene.CreateObject("Trail", &avatar);
    trail.localPosition = {0, 0.3f, -0.4f};
    ParticleEffect& fx = trail.AddComponent<ParticleEffect>();
    fx.kind = EffectKind::Trail;
    fx.color = kTrail;
    trail.SetActive(false);
    PlayerAI& ai = avatar.AddComponent<PlayerAI>();
    ai.trailFX = trail.SelfRef();
    ai.confettiRainFX = runner::ConfettiTemplate();
}

}  // namespace

void BuildAITrack(SceneContext& ctx) {
    ctx.stackManagerAI->AddComponent<StackManagerAI>().boxTemplate = BoxTemplate();
    AddTrack(ctx.scene, ctx.level.ai);
    GameObject& runner = AddRunner(ctx.scene, ctx.level.ai);
    AddAvatar(ctx.scene, runner);
    ctx.aiRunner = &runner;
}

}  // namespace game
