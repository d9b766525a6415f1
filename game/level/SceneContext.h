// What the level scene's builders share while they assemble one scene from a level file.
//
// The assembly runs in a fixed order, so that the managers are created (and register their bus
// listeners) before anything else: managers, views, the player's track, the AI's track, the pad,
// the HUD and the views' contents. Each subsystem's builder adds its part and publishes the objects
// the later builders need.
#pragma once

#include "engine/audio/audio.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "game/core/Looks.h"
#include "game/level/LevelData.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class PlayerController;

/// The game's sound clips, made once per scene.
struct GameSounds {
    engine::AudioClipRef win, lose, levelEnd, diamond, collect, box, error, tick, reject;
};

struct SceneContext {
    engine::Scene& scene;
    const LevelData& level;
    GameSounds sounds;
    RunnerLook runnerLook = kRunnerLooks.front();  ///< the player's chosen looks
    BoxLook boxLook = kBoxLooks.front();
    std::shared_ptr<const std::vector<LevelData>> authored{};  ///< the levels the map shows; none: no bonus stars on it

    // Filled by BuildManagers:
    engine::GameObject* gameManager = nullptr;   ///< carries GameManager and an AudioSource
    engine::GameObject* soundManager = nullptr;  ///< carries SoundManager and an AudioSource
    engine::GameObject* levelManager = nullptr;
    engine::GameObject* inputManager = nullptr;
    engine::GameObject* stackManager = nullptr;
    engine::GameObject* stackManagerAI = nullptr;
    engine::GameObject* levelEndManager = nullptr;
    engine::GameObject* uiManager = nullptr;
    engine::GameObject* characterManager = nullptr;
    // Filled by the core assembly before any subsystem builder runs:
    engine::GameObject* canvas = nullptr;      ///< the level's screen canvas (1080 × 1920 reference)
    engine::GameObject* inGameView = nullptr;  ///< shown; holds the pad and the HUD
    engine::GameObject* mainMenuView = nullptr;
    engine::GameObject* winView = nullptr;     ///< starts hidden
    engine::GameObject* loseView = nullptr;    ///< starts hidden
    engine::GameObject* mainCamera = nullptr;  ///< tagged "MainCamera", carries a Camera

    // Published by the runner builder:
    engine::GameObject* playerRunner = nullptr;
    // Published by the AI builder:
    engine::GameObject* aiRunner = nullptr;
    // Published by the pad builder:
    std::vector<engine::GameObject*> padDots{};  ///< the letter dots, in pad order
    engine::GameObject* wordPanel = nullptr;     ///< the panel above the pad that shows the word spelled
    PlayerController* words = nullptr;           ///< the pad's word builder
    // Published by the views builder:
    engine::GameObject* nextControl = nullptr;            ///< on the win view
    engine::GameObject* raceBestControl = nullptr;        ///< on the win view, hidden
    engine::GameObject* challengeControl = nullptr;       ///< on the win view, hidden
    engine::GameObject* restartControl = nullptr;         ///< on the lose view
    std::vector<engine::GameObject*> saveRaceControls{};  ///< on the win and lose views and the pause overlay
    engine::GameObject* banner = nullptr;                 ///< carries the Banner, over the four views
    // Published by the notice builder:
    engine::GameObject* unsavedNotice = nullptr;  ///< starts hidden
    // Published by the level map's builder:
    engine::GameObject* levelMap = nullptr;          ///< carries the LevelMap; starts hidden
    engine::GameObject* mapControl = nullptr;        ///< on the main menu
    engine::GameObject* dailyControl = nullptr;      ///< the main menu's DAILY; starts hidden
    engine::GameObject* settingsSaveRace = nullptr;  ///< on the settings panel, for a touch screen
};

/// The nine managers, first of all the scene's objects so that their bus listeners come first, with
/// the components they carry from the start (the subsystem builders add the rest).
void BuildManagers(SceneContext& ctx);

// The subsystem builders, in the order the assembly calls them.
void BuildPlayerTrack(SceneContext& ctx);  ///< runner/: track pieces, runner, avatar, stack, ramp, camera
void BuildAITrack(SceneContext& ctx);      ///< ai/: the AI's track, runner, avatar, stack
void BuildPad(SceneContext& ctx);          ///< input/: the letter pad and word panel in the in-game view
void BuildViews(SceneContext& ctx);        ///< ui/: HUD, menu, win and lose views' contents
void BuildOverlays(SceneContext& ctx);     ///< ui/: the pause button and overlay, the settings panel
void BuildLevelMap(SceneContext& ctx);     ///< ui/: the level map, hidden, and the menu's button to it
/// ui/: "PROGRESS NOT SAVED", hidden, over the views and overlays; it takes no presses.
void BuildUnsavedNotice(SceneContext& ctx);
/// ui/: the edge marker of the race view, whose band runs from `hudEdge`'s bottom to the word panel's top.
void BuildEdgeMarker(SceneContext& ctx, engine::Ref<engine::RectTransform> hudEdge);
/// ui/: the turn-your-phone notice (TurnPhoneNotice), built last so that it draws over everything:
/// "TURN YOUR PHONE" over an opaque backdrop wide enough for any landscape screen.
void BuildTurnPhoneNotice(SceneContext& ctx);

/// A hidden "SAVE RACE" button under `parent`, listed in ctx.saveRaceControls (ui/).
void AddSaveRaceControl(SceneContext& ctx, engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 size,
                        engine::Color color);

}  // namespace game
