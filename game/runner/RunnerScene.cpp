// Assembly of the player's side of the level scene: the track with its pieces, the runner with its
// avatar, the stack and ramp managers with their templates, and the camera follow.
//
// Heights: the ground's top is at 0, boxes are one unit tall and the runner's origin stands at 0.5,
// so a new box placed at the runner's position sits on the ground.
#include "game/core/CharacterManager.h"
#include "game/level/SceneContext.h"
#include "game/level/TrackPieces.h"
#include "game/runner/CharacterController.h"
#include "game/runner/FinishLine.h"
#include "game/runner/FollowPlayer.h"
#include "game/runner/LevelEndManager.h"
#include "game/runner/Player.h"
#include "game/runner/RunnerObjects.h"
#include "game/runner/RunnerTemplates.h"
#include "game/runner/StackManager.h"

namespace game {

namespace {
constexpr float kCameraHeight = 9;
constexpr float kCameraBehind = -7;
}  // namespace

using namespace engine;

namespace {

constexpr float kTrackWidth = 2.4f;
constexpr float kBlockWidth = 2.0f;     // obstacles and the end wall
constexpr float kFinishHeight = 2.0f;   // the finish trigger: tall enough to meet the runner's collider

const Color kAvatar{0.25f, 0.45f, 0.95f, 1};
const Color kTrail{1, 0.8f, 0.2f, 1};

void AddTrack(SceneContext& ctx) {
    BuildTrackPieces(ctx.scene, ctx.level.player,
                     {.trackName = "PlayerTrack",
                      .suffix = "",
                      .laneWidth = kTrackWidth,
                      .blockWidth = kBlockWidth,
                      .finishHeight = kFinishHeight,
                      .scoredBonus = true,
                      .addFinishLine = [](GameObject& line) { line.AddComponent<FinishLine>(); }});
}

void AddAvatar(SceneContext& ctx, GameObject& runner) {
    const runner::AvatarFigure figure = runner::AddAvatarFigure(ctx.scene, runner, "PlayerAvatar", kAvatar, kTrail);
    Player& player = figure.avatar.AddComponent<Player>();
    player.trailFX = figure.trail;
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
    GameObject& runner = runner::AddRunner<Character, CharacterController>(ctx.scene, "PlayerRunner", ctx.level.player);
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
