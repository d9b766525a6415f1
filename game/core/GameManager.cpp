// GameManager learns of a loss only through direct calls; it listens to the game start alone.
#include "game/core/GameManager.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/services/analytics.h"
#include "game/core/LevelChoice.h"
#include "game/core/LevelManager.h"
#include "game/core/Progress.h"

namespace game {

// The level manager may be absent; the report then uses the stored level number, as it does for an
// authored level.
void GameManager::Start() {
    audio = gameObject().GetComponentRef<engine::AudioSource>();
    currentLevel = ReadProgress(kCurrentLevelKey, 1);
    const LevelManager* level = LevelManager::Instance();
    const bool generated = level && level->levelId.IsGenerated();
    engine::Runtime::Current()->analytics().LevelStarted(generated ? LevelSceneName(level->levelId)
                                                                   : "Level " + std::to_string(currentLevel));
}

void GameManager::StartGame() { isGameStarted = true; }

// The flag is set before the report, so later calls return early and the first call's diamond
// count is the one reported.
void GameManager::GameOver() {
    if (isGameOver) return;
    isGameOver = true;
    engine::Runtime::Current()->analytics().LevelFinished(false, static_cast<float>(bonuscoins), {});
}

// Only sets the flag; the AI's loss sends no level report.
void GameManager::GameOverAI() { isGameOverAI = true; }

void GameManager::GameRestart() { StartNewGame(); }

void GameManager::StartNewGame() {
    // A generated level is played again until it is won; after the win the stored progress goes on.
    if (const LevelManager* level = LevelManager::Instance(); level && level->levelId.IsGenerated()) {
        // A missing fail flag reads as 0 and takes the path of a win. The return keeps the stored
        // level's scene from being requested after the replay.
        if (ReadProgress(kLevelFailKey, 0) != 0) {
            engine::Runtime::Current()->LoadScene(LevelSceneName(level->levelId));
            return;
        }
        EndPlayingAside();
    }
    // Read again because the stored level may have changed since Start. Numbers up to 12 open
    // their own scene; 13 opens one from 2 to 12.
    currentLevel = ReadProgress(kCurrentLevelKey, 1);
    engine::LogInfo("currentLevel StartNewGame: " + std::to_string(currentLevel));
    engine::Runtime::Current()->LoadScene(LevelSceneName(ChooseLevelScene(currentLevel)));
}

// Does nothing without an audio source, and drops the clip instead of queueing it when something
// is playing.
void GameManager::PlayIfSilent(const engine::AudioClipRef& clip) {
    engine::AudioSource* a = audio.Get();
    if (a && !a->isPlaying()) a->PlayOneShot(clip);
}

void GameManager::PlayWinSound() { PlayIfSilent(winSound); }
void GameManager::PlayLevelEndSound() { PlayIfSilent(levelEndSound); }
void GameManager::PlayLoseSound() { PlayIfSilent(gameOverSound); }
// Skips the silence check, so box sounds can overlap other sounds.
void GameManager::PlayBoxSound() {
    if (engine::AudioSource* a = audio.Get()) a->PlayOneShot(boxSound);
}

}  // namespace game
