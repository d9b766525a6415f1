// Both outcome sequences save before they wait, so a player who quits during the pause keeps the result.
#include "game/ui/UIManager.h"

#include "game/core/GameManager.h"
#include "game/core/Progress.h"
#include "game/ui/LoseViewManager.h"

namespace game {

void UIManager::Start() {
    WinView->SetActive(false);
    LoseView->SetActive(false);
    MainMenuView->SetActive(true);
}

void UIManager::StartGame() { MainMenuView->SetActive(false); }

void UIManager::RestartGame() {
    if (GameManager* game = GameManager::Instance()) game->GameRestart();
}

// The handler returns once the sequence is started; the view swap comes later, after its wait.
void UIManager::LevelSuccessHandler() { StartSequence(LevelSuccess()); }

void UIManager::LevelFailHandler() { StartSequence(LevelFail()); }

engine::Sequence UIManager::LevelSuccess() {
    WriteProgress(kLevelFailKey, 0);
    // A missing key reads as 1, so this writes only over a different stored value: 7 becomes 1,
    // while 1 or no entry is left alone.
    if (ReadProgress(kLastRandomLevelKey, 1) != 1) WriteProgress(kLastRandomLevelKey, 1);
    SaveProgress();
    co_await engine::Wait(1);
    InGameView->SetActive(false);
    WinView->SetActive(true);
}

engine::Sequence UIManager::LevelFail() {
    if (auto* view = LoseView->GetComponent<LoseViewManager>()) view->RecordLoss();
    WriteProgress(kLevelFailKey, 1);
    SaveProgress();
    // Hidden before the wait, where a win hides it after, so for that second neither this view nor
    // the lose view is shown.
    InGameView->SetActive(false);
    co_await engine::Wait(1);
    LoseView->SetActive(true);
}

}  // namespace game
