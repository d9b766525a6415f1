// The standard level scene. Object order is creation order is enabling order: the nine managers come
// first so that their bus listeners precede those of everything made later.
#include "game/level/GameScenes.h"

#include "engine/audio/synth.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/core/AutoLoading.h"
#include "game/core/CharacterManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelChoice.h"
#include "game/core/LevelManager.h"
#include "game/core/Progress.h"
#include "game/core/SoundManager.h"
#include "game/core/Stats.h"
#include "game/level/Build.h"
#include "game/level/GeneratedLevels.h"
#include "game/level/SceneContext.h"

#include <memory>

namespace game {

using namespace engine;

namespace {

/// The clips never change, so they are made once and shared by every level scene.
const GameSounds& Sounds() {
    // The lambda runs on the first call only; later calls return the same clips.
    static const GameSounds sounds = [] {
        GameSounds s;
        s.win = SynthClip("win", {{523, 0.12}, {659, 0.12}, {784, 0.12}, {1047, 0.3}}, Waveform::Triangle);
        s.lose = SynthClip("lose", {{392, 0.2}, {330, 0.2}, {262, 0.4}}, Waveform::Triangle);
        s.levelEnd = SynthClip("levelEnd", {{660, 0.1}, {880, 0.25}}, Waveform::Square, 0.3f);
        s.diamond = SynthClip("diamond", {{1319, 0.06}, {1760, 0.1}}, Waveform::Sine);
        s.collect = SynthClip("collect", {{440, 0.08}}, Waveform::Triangle);
        s.box = SynthClip("box", {{330, 0.05}, {494, 0.05}}, Waveform::Square, 0.25f);
        s.error = SynthClip("error", {{140, 0.15}}, Waveform::Square, 0.3f);
        s.tick = SynthClip("tick", {{1800, 0.025}}, Waveform::Sine, 0.25f);
        s.reject = SynthClip("reject", {{220, 0.09}, {0, 0.03}, {165, 0.16}}, Waveform::Square, 0.3f);
        return s;
    }();
    return sounds;
}

GameObject& Manager(Scene& scene, const char* name) { return scene.CreateObject(name); }

LevelScene Handle(const SceneContext& ctx) {
    // A pointer that no builder filled becomes an empty Ref, so users of the handle must test for
    // it.
    auto ref = [](GameObject* o) { return o ? o->SelfRef() : Ref<GameObject>(); };
    LevelScene out{.inGameView = ref(ctx.inGameView),
                   .mainMenuView = ref(ctx.mainMenuView),
                   .winView = ref(ctx.winView),
                   .loseView = ref(ctx.loseView),
                   .nextControl = ref(ctx.nextControl),
                   .restartControl = ref(ctx.restartControl),
                   .raceBestControl = ref(ctx.raceBestControl),
                   .challengeControl = ref(ctx.challengeControl),
                   .saveRaceControls = {},
                   .settingsSaveRace = ref(ctx.settingsSaveRace),
                   .banner = ref(ctx.banner),
                   .playerRunner = ref(ctx.playerRunner),
                   .aiRunner = ref(ctx.aiRunner),
                   .padDots = {},
                   .unsavedNotice = ref(ctx.unsavedNotice),
                   .levelMap = ref(ctx.levelMap),
                   .mapControl = ref(ctx.mapControl),
                   .dailyControl = ref(ctx.dailyControl)};
    // Unlike the single pointers, the entries of these two lists are followed without a test, so
    // builders must put no null in them.
    for (GameObject* dot : ctx.padDots) out.padDots.push_back(dot->SelfRef());
    for (GameObject* control : ctx.saveRaceControls) out.saveRaceControls.push_back(control->SelfRef());
    return out;
}

}  // namespace

// Creates the managers in their fixed order and leaves a pointer to each in `ctx` for the builders
// that run later. Some get their components and level data here; InputManager, both stack
// managers, LevelEndManager and UIManager are bare objects at this point, created now to hold
// their place in the order.
void BuildManagers(SceneContext& ctx) {
    Scene& scene = ctx.scene;
    ctx.gameManager = &Manager(scene, "GameManager");
    {
        auto& gm = ctx.gameManager->AddComponent<GameManager>();
        ctx.gameManager->AddComponent<AudioSource>();
        gm.winSound = ctx.sounds.win;
        gm.levelEndSound = ctx.sounds.levelEnd;
        gm.gameOverSound = ctx.sounds.lose;
        gm.boxSound = ctx.sounds.box;
    }
    ctx.soundManager = &Manager(scene, "SoundManager");
    {
        ctx.soundManager->AddComponent<AudioSource>();
        auto& sm = ctx.soundManager->AddComponent<SoundManager>();
        sm.winSound = ctx.sounds.win;
        sm.gameOverSound = ctx.sounds.lose;
        sm.collectSound = ctx.sounds.collect;
        sm.diamondSound = ctx.sounds.diamond;
        sm.levelEndSound = ctx.sounds.levelEnd;
        sm.tickSound = ctx.sounds.tick;
        sm.rejectSound = ctx.sounds.reject;
    }
    ctx.levelManager = &Manager(scene, "LevelManager");
    LevelManager& words = ctx.levelManager->AddComponent<LevelManager>();
    words.levelValidWords = {ctx.level.words};
    words.levelExcludedWords = ctx.level.excluded;
    words.levelOtherWords = ctx.level.otherWords;
    words.levelId = ctx.level.id();
    ctx.inputManager = &Manager(scene, "InputManager");
    ctx.stackManager = &Manager(scene, "StackManager");
    ctx.stackManagerAI = &Manager(scene, "StackManagerAI");
    ctx.levelEndManager = &Manager(scene, "LevelEndManager");
    ctx.uiManager = &Manager(scene, "UIManager");
    ctx.characterManager = &Manager(scene, "CharacterManager");
    ctx.characterManager->AddComponent<CharacterManager>();
}

LevelScene BuildLevelScene(Scene& scene, const LevelData& level,
                           std::shared_ptr<const std::vector<LevelData>> authored) {
    // Before any of its components reads the progress: a generated level plays apart from it.
    if (level.id().IsGenerated())
        PlayAside(PaceLevel(level.id()));
    else
        EndPlayingAside();
    // Read once, so the runner's look and the box's look are chosen from the same stats.
    const PlayerStats stats = ReadStats();
    // `authored` is moved into the context here, so code further down must take it from `ctx` and
    // not from the parameter.
    SceneContext ctx{scene, level, Sounds(), ChosenRunnerLook(stats), ChosenBoxLook(stats), std::move(authored)};
    // This has to stay ahead of every other object made for the scene, or listeners made later
    // would come before the managers' own.
    BuildManagers(ctx);

    GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    // The camera starts 9 up and 7 behind the runners' start at z 0. Pitched down 58 degrees, its
    // line of sight meets the ground about 9 / tan 58 = 5.6 ahead of it, near z -1.4.
    cam.SetLocalPosition({0, 9, -7});
    cam.SetLocalEulerAngles({58, 0, 0});
    cam.AddComponent<Camera>().fieldOfView = 65;
    ctx.mainCamera = &cam;

    ctx.canvas = &scene.CreateObject("Canvas");
    ctx.canvas->AddComponent<RectTransform>();
    {
        // A portrait column on any screen: every control keeps its share of the height.
        Canvas& canvas = ctx.canvas->AddComponent<Canvas>();
        // Set before FitToScreen is called, so that the fit can already take it into account.
        canvas.fitPortrait = true;
        canvas.FitToScreen();  // lay the views out on the real canvas size
    }
    ctx.inGameView = &build::Fill(scene, "InGameView", ctx.canvas);
    ctx.mainMenuView = &build::Fill(scene, "MainMenuView", ctx.canvas);
    ctx.winView = &build::Fill(scene, "WinView", ctx.canvas);
    ctx.loseView = &build::Fill(scene, "LoseView", ctx.canvas);
    // The two result views start hidden, while the in-game and menu views stay active. Hidden
    // views are still objects of the scene, and Handle passes on references to them too.
    ctx.winView->SetActive(false);
    ctx.loseView->SetActive(false);

    // The builders share nothing but `ctx`: they find the canvas, views and managers there, which
    // is why those are made first. Their order is also the order in which their objects are
    // enabled, so moving a call changes which listeners come first.
    BuildPlayerTrack(ctx);
    BuildAITrack(ctx);
    BuildPad(ctx);
    BuildViews(ctx);
    BuildOverlays(ctx);
    BuildLevelMap(ctx);
    BuildUnsavedNotice(ctx);
    BuildTurnPhoneNotice(ctx);
    // Handle copies the pointers as they stand, so it must come after the last builder; anything
    // stored in `ctx` later would not reach the caller.
    return Handle(ctx);
}

void BuildLoaderScene(Scene& scene) {
    // The loader belongs to no generated level, so playing aside ends here; BuildLevelScene starts
    // it again if the next level is a generated one.
    EndPlayingAside();
    GameObject& root = scene.CreateObject("Loader");
    GameObject& canvas = scene.CreateObject("LoaderCanvas", &root);
    canvas.AddComponent<RectTransform>();
    Canvas& loaderCanvas = canvas.AddComponent<Canvas>();
    loaderCanvas.sortingOrder = 10;
    loaderCanvas.fitPortrait = true;
    loaderCanvas.FitToScreen();  // lay the loader out on the real canvas size
    build::AddImage(build::Fill(scene, "Backdrop", &canvas), {0.16f, 0.2f, 0.45f, 1}, ImageShape::Rectangle, false);
    // Title and bar are pinned to fractions of the canvas, at 0.6 and 0.4 of its height, so they
    // stay a fifth of the height apart whatever size the canvas gets.
    build::AddText(build::Rect(scene, "Title", &canvas, {0.5f, 0.6f}, {0.5f, 0.6f}, {0.5f, 0.5f}, {900, 200}, {0, 0}),
                   "SPELLRACE", 120);
    GameObject& bar =
        build::Rect(scene, "ProgressBar", &canvas, {0.5f, 0.4f}, {0.5f, 0.4f}, {0.5f, 0.5f}, {800, 60}, {0, 0});
    build::AddImage(bar, {0.1f, 0.1f, 0.2f, 1}, ImageShape::RoundedRectangle, false);
    Slider& slider = bar.AddComponent<Slider>();
    // AutoLoading sits on the root and not on the canvas, and reaches the bar only through the
    // reference set below, so the slider has to exist by then.
    AutoLoading& loading = root.AddComponent<AutoLoading>();
    loading.slider = slider.SelfRef<Slider>();
}

std::vector<LevelData> LoadLevels(const std::string& contentDir) {
    std::vector<LevelData> levels;
    // Levels are added in number order, so level n is at index n - 1. An exception from LoadLevel
    // ends the whole load and no partial list is returned.
    for (int n = 1; n <= kAuthoredLevels; ++n) levels.push_back(LoadLevel(contentDir, n));
    return levels;
}

void RegisterLevelScene(Runtime& runtime, LevelData level, std::shared_ptr<const std::vector<LevelData>> authored,
                        LevelBuilt onBuilt) {
    // The name is taken first because the next statement moves `level` away.
    const std::string name = LevelSceneName(level.id());
    // The level is held by a shared pointer to const, so copying the function copies a pointer and
    // not the level's data, and every build of the scene reads the same unchanged level.
    runtime.AddScene(name, [level = std::make_shared<const LevelData>(std::move(level)), authored = std::move(authored),
                            onBuilt = std::move(onBuilt)](Scene& s) {
        // `authored` is passed as a copy of the pointer and not moved out, so the scene can be
        // built again, as on a restart.
        const LevelScene built = BuildLevelScene(s, *level, authored);
        // Calling an empty std::function throws, and `onBuilt` is empty when the caller gave none.
        if (onBuilt) onBuilt(built);
    });
}

void RegisterGameScenes(Runtime& runtime, std::vector<LevelData> levels, LevelBuilt onBuilt) {
    // This copy must be made before the loop, which moves each level out of `levels`; made
    // afterwards, it would hold emptied levels for the map.
    const auto shared = std::make_shared<const std::vector<LevelData>>(levels);
    // `onBuilt` is copied for each scene, as every one of them needs its own.
    for (LevelData& level : levels) RegisterLevelScene(runtime, std::move(level), shared, onBuilt);
    runtime.AddScene(kLoaderScene, BuildLoaderScene);
}

const LevelData* FindLevel(const std::vector<LevelData>& levels, const LevelId& id) {
    for (const LevelData& level : levels)
        if (level.id() == id) return &level;
    return nullptr;
}

std::vector<LevelData> RegisterGameScenes(Runtime& runtime, const std::string& contentDir, LevelBuilt onBuilt) {
    std::vector<LevelData> levels = LoadLevels(contentDir);
    // `levels` is passed by copy because the registration empties its own list and the caller
    // still gets this one back.
    RegisterGameScenes(runtime, levels, std::move(onBuilt));
    return levels;
}

}  // namespace game
