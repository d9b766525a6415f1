// Assembly of the player's side of the level scene: the track with its pieces, the runner with its
// avatar, the stack and ramp managers with their templates, and the camera follow.
//
// Heights: the ground's top is at 0, boxes are one unit tall and the runner's origin stands at 0.5,
// so a new box placed at the runner's position sits on the ground.
#include "engine/render/camera.h"
#include "game/camera/FollowPlayer.h"
#include "game/camera/LevelEndFraming.h"
#include "game/camera/RaceFraming.h"
#include "game/core/CharacterManager.h"
#include "game/level/Build.h"
#include "game/level/SceneContext.h"
#include "game/runner/CharacterController.h"
#include "game/runner/FinishLine.h"
#include "game/runner/LevelEndManager.h"
#include "game/runner/Player.h"
#include "game/runner/RunnerObjects.h"
#include "game/runner/RunnerTemplates.h"
#include "game/runner/StackManager.h"
#include "game/runner/WallNeeds.h"
#include "game/track/TrackPieces.h"

namespace game {

using namespace engine;

namespace {

constexpr float kTrackWidth = 2.4f;
constexpr float kBlockWidth = 2.0f;    // obstacles and the end wall
constexpr float kFinishHeight = 2.0f;  // the finish trigger: tall enough to meet the runner's collider

const Color kTrail{1, 0.8f, 0.2f, 1};
const Color kRampBoard{0.3f, 0.35f, 0.6f, 1};
constexpr float kRampMargin = 0.3f, kRampBoardThickness = 0.3f;

/// The player's lane; its race walls say what they need of the player's stack.
void AddTrack(SceneContext& ctx) {
    BuildTrackPieces(ctx.scene, ctx.level.player,
                     {.trackName = "PlayerTrack",
                      .suffix = "",
                      .laneWidth = kTrackWidth,
                      .blockWidth = kBlockWidth,
                      .finishHeight = kFinishHeight,
                      .scoredBonus = true,
                      .addFinishLine = [](GameObject& line) { line.AddComponent<FinishLine>(); },
                      .needLabels = true})
        .AddComponent<WallNeeds>();
}

/// The board the level-end letters stand on, beside the lane; it is only seen, never touched.
void AddRampBoard(SceneContext& ctx) {
    const RampData& ramp = ctx.level.ramp;
    if (ramp.letters.empty()) return;
    const float length = static_cast<float>(ramp.letters.size()) + 2 * kRampMargin;
    const Vec3 centre{ramp.start.x, ramp.start.y - 0.5f - kRampBoardThickness * 0.5f,
                      ramp.start.z + 0.5f * static_cast<float>(ramp.letters.size() - 1)};
    build::Solid(ctx.scene, "RampBoard", nullptr, centre, {1 + 2 * kRampMargin, kRampBoardThickness, length},
                 kRampBoard, MeshKind::Cube, false);
}

/// What the level-end view shows: the ramp's board with a box on each of its places, and the player's
/// lane from the finish line to the back of the end object, at the ground and at the tops of the finish
/// gate, the level-end walls and the end object.
std::vector<Vec3> LevelEndPoints(const LevelData& level) {
    std::vector<Vec3> points;
    const auto corners = [&points](Vec3 min, Vec3 max) {
        for (const float x : {min.x, max.x})
            for (const float y : {min.y, max.y})
                for (const float z : {min.z, max.z}) points.push_back({x, y, z});
    };
    const RampData& ramp = level.ramp;
    if (!ramp.letters.empty()) {
        const float half = 0.5f + kRampMargin, length = static_cast<float>(ramp.letters.size() - 1);
        corners({ramp.start.x - half, ramp.start.y - 0.5f - kRampBoardThickness, ramp.start.z - half},
                {ramp.start.x + half, ramp.start.y + 0.5f, ramp.start.z + length + half});
    }
    const TrackData& lane = level.player;
    const float halfLane = kTrackWidth * 0.5f, halfBlock = kBlockWidth * 0.5f;
    corners({lane.x - halfLane, 0, lane.finish}, {lane.x + halfLane, 0, lane.levelEnd.end + 1});
    corners({lane.x - halfLane, kFinishPostHeight, lane.finish}, {lane.x + halfLane, kFinishPostHeight, lane.finish});
    for (const ObstacleData& o : lane.levelEnd.obstacles)
        corners({lane.x - halfBlock, static_cast<float>(o.nbrboxes), o.z},
                {lane.x + halfBlock, static_cast<float>(o.nbrboxes), o.z + 1});
    corners({lane.x - halfBlock, kEndWallHeight, lane.levelEnd.end},
            {lane.x + halfBlock, kEndWallHeight, lane.levelEnd.end + 1});
    return points;
}

/// The stack and ramp managers; returns the ramp's start.
GameObject& AddManagers(SceneContext& ctx) {
    const PrefabRef box = runner::BoxTemplate(ctx.sounds.box, ctx.boxLook);
    ctx.stackManager->AddComponent<StackManager>().boxTemplate = box;

    GameObject& rampStart = ctx.scene.CreateObject("RampStart");
    rampStart.SetLocalPosition(ctx.level.ramp.start);
    AddRampBoard(ctx);
    LevelEndManager& ramp = ctx.levelEndManager->AddComponent<LevelEndManager>();
    ramp.startPos = rampStart.SelfRef();
    ramp.levelEndText = ctx.level.ramp.letters;
    ramp.boxTemplate = box;
    ramp.errorBoxTemplate = runner::ErrorBoxTemplate(ctx.sounds.error);
    ramp.levelEndPlaceholderTemplate = runner::PlaceholderTemplate();
    return rampStart;
}

}  // namespace

void BuildPlayerTrack(SceneContext& ctx) {
    GameObject& rampStart = AddManagers(ctx);
    AddTrack(ctx);
    GameObject& runner = runner::AddRunner<Character, CharacterController>(ctx.scene, "PlayerRunner", ctx.level.player);
    runner::AddAvatar<Player>(ctx.scene, runner, "PlayerAvatar", ctx.runnerLook.body, kTrail);
    // The level's own framing keeps the runner in the view above the pad on the stacks players build
    // there (or, for a level without camera data, its tallest needed stack); the camera starts where
    // the follow would take it.
    const RaceFraming framing =
        FrameRace(ctx.level, ctx.level.framedStack > 0 ? ctx.level.framedStack : TallestStack(ctx.level));
    FollowPlayer& follow = ctx.mainCamera->AddComponent<FollowPlayer>();
    follow.player = runner.SelfRef();
    follow.xOffset = framing.x;
    follow.yOffset = framing.height;
    follow.zOffset = framing.behind;
    // The level-end view stands still over the ramp and the level-end area: the letters the player
    // types land in it, and the runner spends its boxes across it to the tile where it rests.
    const Vec3 levelEnd = FrameLevelEnd(LevelEndPoints(ctx.level), follow.targetRotation, framing.fieldOfView);
    follow.levelEndFocus = rampStart.SelfRef();
    follow.xZoomOffset = levelEnd.x;
    follow.yZoomOffset = levelEnd.y;
    follow.zZoomOffset = levelEnd.z - rampStart.Position().z;
    ctx.mainCamera->SetLocalPosition({framing.x, framing.height, runner.localPosition().z + framing.behind});
    ctx.mainCamera->SetLocalEulerAngles({framing.pitch, 0, 0});
    ctx.mainCamera->Require<Camera>().fieldOfView = framing.fieldOfView;
    ctx.playerRunner = &runner;
}

}  // namespace game
