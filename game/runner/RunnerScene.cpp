// Assembly of the player's side of the level scene: the track with its pieces, the runner with its
// avatar, the stack and ramp managers with their templates, and the camera follow.
//
// Heights: the ground's top is at 0, boxes are one unit tall and the runner's origin stands at 0.5,
// so a new box placed at the runner's position sits on the ground.
#include "engine/render/camera.h"
#include "game/core/CharacterManager.h"
#include "game/level/Build.h"
#include "game/level/SceneContext.h"
#include "game/level/TrackPieces.h"
#include "game/runner/CharacterController.h"
#include "game/runner/FinishLine.h"
#include "game/runner/FollowPlayer.h"
#include "game/runner/LevelEndManager.h"
#include "game/runner/Player.h"
#include "game/runner/RaceFraming.h"
#include "game/runner/RunnerObjects.h"
#include "game/runner/RunnerTemplates.h"
#include "game/runner/StackManager.h"
#include "game/runner/WallNeeds.h"

namespace game {

using namespace engine;

namespace {

constexpr float kTrackWidth = 2.4f;
constexpr float kBlockWidth = 2.0f;     // obstacles and the end wall
constexpr float kFinishHeight = 2.0f;   // the finish trigger: tall enough to meet the runner's collider

const Color kAvatar{0.25f, 0.45f, 0.95f, 1};
const Color kTrail{1, 0.8f, 0.2f, 1};
const Color kRampBoard{0.3f, 0.35f, 0.6f, 1};
constexpr float kRampMargin = 0.3f, kRampBoardThickness = 0.3f;
constexpr float kLevelEndPullBack = 3.2f;  ///< the level-end framing's offsets, scaled for the race lens
/// Units the level-end framing looks ahead of the runner, so that the next wall stands between the HUD
/// and the ramp's keys rather than under the HUD.
constexpr float kLevelEndLead = 3;
/// Share of the tallest level-end piece's height the level-end framing rises by: it looks at the middle
/// of the gate, the walls and the end object rather than at their feet, so their tops stay below the HUD.
constexpr float kLevelEndRise = 0.5f;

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
    build::Solid(ctx.scene, "RampBoard", nullptr, centre, {1 + 2 * kRampMargin, kRampBoardThickness, length}, kRampBoard,
                 MeshKind::Cube, false);
}

void AddManagers(SceneContext& ctx) {
    const PrefabRef box = runner::BoxTemplate(ctx.sounds.box);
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
}

}  // namespace

void BuildPlayerTrack(SceneContext& ctx) {
    AddManagers(ctx);
    AddTrack(ctx);
    GameObject& runner = runner::AddRunner<Character, CharacterController>(ctx.scene, "PlayerRunner", ctx.level.player);
    runner::AddAvatar<Player>(ctx.scene, runner, "PlayerAvatar", kAvatar, kTrail);
    // The level's own framing keeps the runner in the view above the pad on the stacks players build
    // there (or, for a level without camera data, its tallest needed stack); the camera starts where
    // the follow would take it.
    const RaceFraming framing = FrameRace(ctx.level, ctx.level.framedStack > 0 ? ctx.level.framedStack : TallestStack(ctx.level));
    FollowPlayer& follow = ctx.mainCamera->AddComponent<FollowPlayer>();
    follow.player = runner.SelfRef();
    follow.xOffset = framing.x;
    follow.yOffset = framing.height;
    follow.zOffset = framing.behind;
    follow.xZoomOffset *= kLevelEndPullBack;
    follow.yZoomOffset = follow.yZoomOffset * kLevelEndPullBack + kLevelEndRise * TallestLevelEndPiece(ctx.level.player);
    follow.zZoomOffset = follow.zZoomOffset * kLevelEndPullBack + kLevelEndLead;
    ctx.mainCamera->SetLocalPosition({framing.x, framing.height, runner.localPosition().z + framing.behind});
    ctx.mainCamera->SetLocalEulerAngles({framing.pitch, 0, 0});
    ctx.mainCamera->GetComponent<Camera>()->fieldOfView = framing.fieldOfView;
    ctx.playerRunner = &runner;
}

}  // namespace game
