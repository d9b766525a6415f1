// The AI opponent's brain: it types random words of the level on a timer and rides its box column
// forward, passing obstacles by giving up boxes or stopping to type more, until it finishes on a bonus tile.
#pragma once

#include "game/core/Subscriptions.h"
#include "game/runner/RunnerBody.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

/// The AI's runner (see RunnerBody), driven by the words it types.
class CharacterControllerAI : public RunnerBody {
public:
    CharacterControllerAI() : RunnerBody(0) {}

    std::vector<std::string> validWords;  ///< the AI's copy of the level's words, filled at start
    std::vector<std::string> typedWords;  ///< the words typed in this level, in typing order

    using RunnerBody::IsSurfing;
    /// Sets the surfing flag.
    void IsSurfing(bool value) { _isSurfing = value; }
    using RunnerBody::IsMoving;
    /// Sets the surfing flag, which is also the moving flag.
    void IsMoving(bool value) { _isSurfing = value; }

    /// OnLevelEndAI: from now on a too-low stack means looking for a bonus tile, not typing.
    void LevelEndHandler();
    /// OnGameStart: starts typing the first word.
    void CharacterStart();
    /// OnLevelEnd: the player has finished first; the AI stops where it is (a word being typed still lands).
    void LevelFail();

protected:
    void Start() override;
    void Update() override;

private:
    /// Waits in front of the wall (IDLE) and types another word.
    void Blocked() override;
    /// OnBoxDroppedAI.
    void WallPaid() override;
    /// Raises OnLevelFinishAI once the runner stands over a tile tagged "BONUS".
    void FinishBonus() override;
    /// Picks a word not typed yet and marks it typed; none when every word has been typed.
    std::optional<std::string> GetRandomWord();
    /// Picks a word, waits a pause that shortens from level 4 on, then types it one letter every 0.1 s.
    engine::Sequence AutoType(bool start);

    /// What it listens to while enabled.
    Subscriptions subscriptions{this, Listens<On<EventManager::OnLevelEndFall, &RunnerBody::Fall>,
                                              On<EventManager::OnGameStart, &CharacterControllerAI::CharacterStart>,
                                              On<EventManager::OnLevelEnd, &CharacterControllerAI::LevelFail>,
                                              On<EventManager::OnLevelEndAI, &CharacterControllerAI::LevelEndHandler>>};
};

}  // namespace game
