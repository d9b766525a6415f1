// The ghost's boxes are plain see-through cubes with a letter, as many as its tallest stack: they touch
// nothing, so no diamond, wall or finish line answers them; only its runner meets the finish line.
#include "game/ghost/GhostScene.h"

#include "engine/render/mesh_renderer.h"
#include "game/ai/CharacterControllerAI.h"
#include "game/ai/PlayerAI.h"
#include "game/ghost/GhostRunner.h"
#include "game/level/Build.h"
#include "game/ui/RaceRibbon.h"

#include <algorithm>

namespace game {

using namespace engine;

namespace {

constexpr float kLetterGap = 0.51f;  ///< the letter stands just off the box's back face
// The result views' line on the ghost, between their own lines (fractions of the view's height).
constexpr float kWinMarginAt = 0.655f, kLoseMarginAt = 0.61f;
constexpr float kMarginFontSize = 48;
// The ribbon's rival marker: a deeper shade of the friend's colour, so that its white name stands out
// from it (7:1), on a pill wide enough for the name at a size that reads.
constexpr engine::Color kMarkerColor{0.42f, 0.2f, 0.72f, 1};
constexpr float kMarkerWidth = 170, kMarkerNameSize = 36;

}  // namespace

LevelData GhostLevel(const LevelData& level) {
    LevelData ghost = level;
    ghost.ai = level.player;
    ghost.ai.x = level.ai.x;
    return ghost;
}

void SwitchOffAI(const LevelScene& level) {
    GameObject* ai = level.aiRunner.Get();
    if (!ai) return;
    if (auto* brain = ai->GetComponent<CharacterControllerAI>()) brain->SetEnabled(false);
    if (auto* figure = ai->GetComponentInChildren<PlayerAI>()) figure->SetEnabled(false);
}

void AddGhostRival(Scene& scene, const LevelScene& level, float laneX, std::shared_ptr<const GhostRace> race,
                   std::function<void(const GhostEvent&)> onEvent) {
    GameObject* ai = level.aiRunner.Get();
    if (!ai || !race) return;
    SwitchOffAI(level);
    GhostRunner& ghost = ai->AddComponent<GhostRunner>();
    ghost.laneX = laneX;
    ghost.onEvent = std::move(onEvent);
    const MaterialRef look = build::Material("Ghost", kGhostColor);
    if (auto* figure = ai->GetComponentInChildren<PlayerAI>()) {
        ghost.avatar = figure->gameObject().SelfRef();
        if (auto* body = figure->gameObject().GetComponentInChildren<MeshRenderer>()) body->materials = {look};
    }
    GameObject& word = scene.CreateObject("GhostWord");
    TextMesh& label = word.AddComponent<TextMesh>();
    label.color = {kGhostColor.r, kGhostColor.g, kGhostColor.b, 1};
    ghost.wordLabel = label.SelfRef<TextMesh>();
    word.SetPosition({laneX, GhostRunner::kWordAbove, 0});
    uint32_t tallest = 0;
    for (const GhostFrame& f : race->frames) tallest = std::max(tallest, f.boxCount);
    for (uint32_t i = 0; i < tallest; ++i) {
        GameObject& box =
            build::Solid(scene, "GhostBox", nullptr, {laneX, 0.5f, 0}, {1, 1, 1}, kGhostColor, MeshKind::Cube, false);
        GameObject& letter = scene.CreateObject("Letter", &box);
        letter.SetLocalPosition({0, 0, -kLetterGap});
        TextMesh& text = letter.AddComponent<TextMesh>();
        text.color = {0.2f, 0.05f, 0.35f, 1};
        box.SetActive(false);
        ghost.boxes.push_back(box.SelfRef());
        ghost.boxLetters.push_back(text.SelfRef<TextMesh>());
    }
    ghost.race = std::move(race);
    ghost.player = level.playerRunner;
    const auto marginLine = [&scene](const Ref<GameObject>& view, float at) {
        GameObject* parent = view.Get();
        if (!parent) return Ref<Text>();
        GameObject& line =
            build::Rect(scene, "GhostMargin", parent, {0.5f, at}, {0.5f, at}, {0.5f, 0.5f}, {1000, 80}, {0, 0});
        return build::AddText(line, "", kMarginFontSize, {kGhostColor.r, kGhostColor.g, kGhostColor.b, 1})
            .SelfRef<Text>();
    };
    ghost.winMargin = marginLine(level.winView, kWinMarginAt);
    ghost.loseMargin = marginLine(level.loseView, kLoseMarginAt);
    // A race against a run is of its level alone: the menu leads to no other level.
    if (GameObject* map = level.mapControl.Get()) map->SetActive(false);
    if (GameObject* daily = level.dailyControl.Get()) daily->SetActive(false);
    // The ribbon's rival marker names the ghost.
    if (GameObject* view = level.inGameView.Get())
        if (auto* ribbon = view->GetComponentInChildren<RaceRibbon>())
            if (RectTransform* marker = ribbon->ai.marker.Get()) {
                marker->sizeDelta.x = kMarkerWidth;
                if (auto* disc = marker->gameObject().GetComponent<Image>()) disc->color = kMarkerColor;
                if (auto* name = marker->gameObject().GetComponentInChildren<Text>()) {
                    name->text = "GHOST";
                    name->fontSize = kMarkerNameSize;
                    if (auto* box = name->gameObject().GetComponent<RectTransform>()) box->sizeDelta.x = kMarkerWidth;
                }
            }
}

}  // namespace game
