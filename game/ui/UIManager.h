// Switches the level's four screen views and records the outcome of a finished level.
#pragma once

#include "engine/scene/object.h"
#include "game/core/Singleton.h"
#include "game/core/Subscriptions.h"

namespace game {

class UIManager : public Singleton<UIManager> {
public:
    engine::Ref<engine::GameObject> InGameView;  ///< must be shown in the scene: nothing else shows it
    engine::Ref<engine::GameObject> MainMenuView;
    engine::Ref<engine::GameObject> WinView;
    engine::Ref<engine::GameObject> LoseView;

    /// Hides the main menu (on OnGameStart).
    void StartGame();
    /// Replaces the scene by the level chosen from the store (on OnGameRestart).
    void RestartGame();
    /// Starts the LevelSuccess sequence (on OnLevelSuccess).
    void LevelSuccessHandler();
    /// Starts the LevelFail sequence (on OnLevelFail).
    void LevelFailHandler();

protected:
    void Start() override;

private:
    /// Records the win, then after one second swaps the in-game view for the win view.
    engine::Sequence LevelSuccess();
    /// Records the loss (and on the lose view its reason) and hides the in-game view; one second later
    /// shows the lose view.
    engine::Sequence LevelFail();

    /// What it listens to while enabled.
    Subscriptions subscriptions{this, Listens<On<EventManager::OnGameStart, &UIManager::StartGame>,
                                              On<EventManager::OnGameRestart, &UIManager::RestartGame>,
                                              On<EventManager::OnLevelSuccess, &UIManager::LevelSuccessHandler>,
                                              On<EventManager::OnLevelFail, &UIManager::LevelFailHandler>>};
};

}  // namespace game
