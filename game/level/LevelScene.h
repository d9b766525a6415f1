// What the game's drivers (the session, the autoplay bot, benchmarks and tests) use of an assembled
// level scene, handed out by the assembly itself so nothing outside it looks objects up by name.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/object.h"

#include <vector>

namespace game {

/// Weak references into one level scene: each reads as none once the scene is replaced.
struct LevelScene {
    engine::Ref<engine::GameObject> inGameView;      ///< the race: the pad and the HUD
    engine::Ref<engine::GameObject> mainMenuView;    ///< shown until the first tap
    engine::Ref<engine::GameObject> winView;         ///< shown once the player has won
    engine::Ref<engine::GameObject> loseView;        ///< shown once the player has lost
    engine::Ref<engine::GameObject> nextControl;     ///< the win view's button to the next level
    engine::Ref<engine::GameObject> restartControl;  ///< the lose view's button to play the level again
    /// The win view's offers of the level's kept run: race it as the ghost, or send it to a friend.
    /// Hidden, and with no action, until a platform that can do so gives them one.
    engine::Ref<engine::GameObject> raceBestControl;
    engine::Ref<engine::GameObject> challengeControl;
    /// The "SAVE RACE" buttons of the win view, the lose view and the pause overlay: hidden, and with
    /// no action, until a platform that can hand the player the race's record gives them one.
    std::vector<engine::Ref<engine::GameObject>> saveRaceControls;
    /// A touch screen's "SAVE RACE" instead: on the settings panel, shown there when it is opened over
    /// the race's pause overlay and the panel is told to offer it (SettingsPanel::offerSaveRace).
    engine::Ref<engine::GameObject> settingsSaveRace;
    engine::Ref<engine::GameObject> banner;  ///< carries the Banner: a sentence for the player under the HUD
    engine::Ref<engine::GameObject> playerRunner;
    engine::Ref<engine::GameObject> aiRunner;
    std::vector<engine::Ref<engine::GameObject>> padDots;  ///< the pad's letter dots, in pad order
    /// "PROGRESS NOT SAVED": hidden until the session finds a save of the progress failed.
    engine::Ref<engine::GameObject> unsavedNotice;
    /// Carries the LevelMap: hidden until the menu's button opens it; its "RACE YOUR BEST" buttons wait
    /// for a platform that can race a kept run (LevelMap::raceBest).
    engine::Ref<engine::GameObject> levelMap;
    engine::Ref<engine::GameObject> mapControl;    ///< the menu's button that opens the level map
    engine::Ref<engine::GameObject> dailyControl;  ///< the menu's DAILY, shown where the platform makes levels
};

}  // namespace game
