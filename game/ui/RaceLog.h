// What the player did in a race that the lose view's tip is worked out from, and the moment the
// runner first stands for the player's spelling while the rival runs.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/core/Subscriptions.h"
#include "game/ui/LossTips.h"

namespace game {

class PlayerController;

/// From OnGameStart to OnLevelEnd or OnLevelEndAI. The player's runner stands for spelling in a frame
/// when it has set off (its first OnMovePlayer), a word is under way (OnStopPlayer since the last
/// OnMovePlayer: drawn, checked or committed) and no wall within reach ahead is too high for its
/// stack (a runner blocked at a wall stands for the wall). Such a frame in which the rival's runner
/// moved on counts towards the seconds stood while the rival ran. A press on a letter dot while the
/// word builder takes no letters is a word drawn while the pad was busy. The runner stands from a
/// word's first letter on, so what is ahead of it is looked at once, then.
class RaceLog : public engine::Component {
public:
    engine::Ref<engine::GameObject> runner;  ///< the player's runner
    engine::Ref<engine::GameObject> rival;   ///< the AI's runner, or the ghost's
    engine::Ref<PlayerController> words;     ///< the pad's word builder

    /// Whether the runner stood for spelling while the rival moved in the last frame of the race.
    [[nodiscard]] bool StoodForSpelling() const { return stood_; }
    /// The race so far, with the wall (if any) that a stack of `stack` boxes is too low for right now.
    [[nodiscard]] RaceFacts Facts(size_t stack) const;

protected:
    void Update() override;

private:
    void Begin();
    void End() { racing_ = stood_ = false; }
    void SetOff() {
        setOff_ = true;
        spelling_ = false;
    }
    void Spelling();
    void LetterPressed(engine::GameObject* /*dot*/);
    void Accepted() { ++facts_.acceptedWords; }

    bool racing_ = false, setOff_ = false, spelling_ = false, stood_ = false;
    bool rivalSeen_ = false;
    float rivalZ_ = 0;                           ///< the rival's z at the last frame step
    engine::Ref<engine::GameObject> wallAhead_;  ///< a wall within reach when the word began, or none
    RaceFacts facts_;                            ///< without the wall, which is read when asked

    /// What it listens to while enabled.
    Subscriptions subscriptions{
        this, Listens<On<EventManager::OnGameStart, &RaceLog::Begin>, On<EventManager::OnMovePlayer, &RaceLog::SetOff>,
                      On<EventManager::OnStopPlayer, &RaceLog::Spelling>,
                      On<EventManager::OnNewLetter, &RaceLog::LetterPressed>,
                      On<EventManager::OnCheeringText, &RaceLog::Accepted>, On<EventManager::OnLevelEnd, &RaceLog::End>,
                      On<EventManager::OnLevelEndAI, &RaceLog::End>>};
};

}  // namespace game
