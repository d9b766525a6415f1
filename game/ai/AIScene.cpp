// Assembly of the AI's side of the level scene from the level's "ai" section: the box column's
// manager and template, the track with its pieces on the AI's own lane, and the runner with its avatar.
//
// Heights: the ground's top is at 0, boxes are one unit tall and the runner's origin stands at 0.5,
// inside its lowest box, the height its rays start from.
#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/ai/BoxAI.h"
#include "game/ai/CharacterControllerAI.h"
#include "game/ai/FinishLineAI.h"
#include "game/ai/PlayerAI.h"
#include "game/ai/StackManagerAI.h"
#include "game/core/CharacterManager.h"
#include "game/core/Tags.h"
#include "game/level/Build.h"
#include "game/level/SceneContext.h"
#include "game/runner/RunnerObjects.h"
#include "game/runner/RunnerTemplates.h"
#include "game/track/TrackPieces.h"

#include <memory>

namespace game {

using namespace engine;

namespace {

constexpr float kLaneWidth = 2.0f;
constexpr float kBlockWidth = 1.8f;    // obstacles and the end wall
constexpr float kFinishHeight = 4.0f;  // the finish trigger reaches above any realistic column
constexpr float kFaceGap = 0.51f;      // letters sit just off the box's faces

const Color kBoxColor{0.55f, 0.75f, 0.98f, 1};  // the player's boxes are cream
const Color kInk{0.05f, 0.1f, 0.3f, 1};
const Color kAvatar{0.9f, 0.25f, 0.25f, 1};
const Color kTrail{1, 0.5f, 0.45f, 0.8f};

Ref<TextMesh> AddLabel(GameObject& box, const char* name, Vec3 local, Vec3 euler) {
    GameObject& o = box.scene().CreateObject(name, &box);
    o.SetLocalPosition(local);
    o.SetLocalEulerAngles(euler);
    TextMesh& t = o.AddComponent<TextMesh>();
    t.color = kInk;
    return t.SelfRef<TextMesh>();
}

/// A one-unit letter box tagged "BOXAI", lettered on its back face (towards the camera) and its right
/// face (towards the player's lane).
void BuildBox(GameObject& root, const MaterialRef& look) {
    root.SetTag(kBoxAITag);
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

void AddTrack(Scene& scene, const TrackData& t) {
    BuildTrackPieces(scene, t,
                     {.trackName = "AITrack",
                      .suffix = "AI",
                      .laneWidth = kLaneWidth,
                      .blockWidth = kBlockWidth,
                      .finishHeight = kFinishHeight,
                      .scoredBonus = false,
                      .addFinishLine = [](GameObject& line) { line.AddComponent<FinishLineAI>(); }});
}

}  // namespace

void BuildAITrack(SceneContext& ctx) {
    ctx.stackManagerAI->AddComponent<StackManagerAI>().boxTemplate = BoxTemplate();
    AddTrack(ctx.scene, ctx.level.ai);
    GameObject& runner = runner::AddRunner<CharacterAI, CharacterControllerAI>(ctx.scene, "AIRunner", ctx.level.ai);
    // The AI's figure travels with the runner; it sets only its own height.
    runner::AddAvatar<PlayerAI>(ctx.scene, runner, "PlayerAI", kAvatar, kTrail);
    ctx.aiRunner = &runner;
}

}  // namespace game
