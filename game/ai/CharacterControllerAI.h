// The AI opponent's brain: it types random words of the level on a timer and rides its box column
// forward, passing obstacles by giving up boxes or stopping to type more, until it finishes on a bonus tile.
#pragma once

#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "game/core/Subscriptions.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

class CharacterControllerAI : public engine::Component {
public:
    /// Only IDLE and MOVING are ever entered.
    enum class State { IDLE = 0, MOVING = 1, WIN = 2, LOSE = 3 };

    std::vector<std::string> validWords;  ///< the AI's copy of the level's words, filled at start
    float _moveSpeed = 0;                 ///< world units per second; 0 once the player has finished first
    bool _isSurfing = false;
    bool isFalling = false;  ///< handed to physics by Fall
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::BoxCollider> collider;
    bool isLevelEnd = false;     ///< the AI has crossed its finish line
    bool isLevelFinish = false;  ///< the AI has come to rest on a bonus tile; it never moves again
    State currentState = State::IDLE;
    std::vector<std::string> typedWords;  ///< the words typed in this level, in typing order
    int32_t currentLevel = 0;

    [[nodiscard]] bool IsSurfing() const { return _isSurfing; }
    void IsSurfing(bool value) { _isSurfing = value; }
    /// The AI keeps no separate moving flag: this is the surfing flag.
    [[nodiscard]] bool IsMoving() const { return _isSurfing; }
    void IsMoving(bool value) { _isSurfing = value; }

    /// One frame's step forward, by setting the position.
    void Surf();
    /// OnLevelEndFall: logs "FALL" and hands the runner to physics with a push forward and down.
    void Fall();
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
    void Move();
    /// Raises OnLevelFinishAI once the runner stands over a tile tagged "BONUS".
    void FinishBonus();
    /// Picks a word not typed yet and marks it typed; none when every word has been typed.
    std::optional<std::string> GetRandomWord();
    /// Picks a word, waits a pause that shortens from level 4 on, then types it one letter every 0.1 s.
    engine::Sequence AutoType(bool start);

    /// What it listens to while enabled.
    Subscriptions subscriptions{this, Listens<
        On<EventManager::OnLevelEndFall, &CharacterControllerAI::Fall>,
        On<EventManager::OnGameStart, &CharacterControllerAI::CharacterStart>,
        On<EventManager::OnLevelEnd, &CharacterControllerAI::LevelFail>,
        On<EventManager::OnLevelEndAI, &CharacterControllerAI::LevelEndHandler>>};
};

}  // namespace game
