// The state of the current race, restarts through the level choice, and the level reports.
#pragma once

#include "engine/audio/audio.h"
#include "game/core/Singleton.h"
#include "game/core/Subscriptions.h"

#include <cstdint>

namespace game {

class GameManager : public Singleton<GameManager> {
public:
    bool isGameStarted = false;
    bool isGameOver = false;
    bool isGameOverAI = false;
    int32_t bonuscoins = 0;  ///< diamonds collected in this level (written by the HUD)
    engine::AudioClipRef winSound, levelEndSound, gameOverSound, boxSound;
    engine::Ref<engine::AudioSource> audio;
    int32_t currentLevel = 0;

    void StartGame();
    /// The player has lost: reported once per level, however many handlers call it.
    void GameOver();
    void GameOverAI();
    void GameRestart();
    /// Replaces the scene by the level chosen from the store; no loader screen.
    void StartNewGame();
    [[nodiscard]] int32_t GetBonusPoints() const { return bonuscoins; }

    /// These play only when the source is silent.
    void PlayWinSound();
    void PlayLevelEndSound();
    void PlayLoseSound();
    void PlayBoxSound();

protected:
    void Start() override;

private:
    void PlayIfSilent(const engine::AudioClipRef& clip);

    /// What it listens to while enabled.
    Subscriptions subscriptions{this, Listens<On<EventManager::OnGameStart, &GameManager::StartGame>>};
};

}  // namespace game
