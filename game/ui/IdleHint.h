// A short hint that pulses above the letter pad when the player has not touched it for a while.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/core/Subscriptions.h"

namespace game {

/// During the race (from OnGameStart to OnLevelEnd or OnLevelEndAI), shows `hint` once
/// kIdleSeconds pass without a letter touched (OnNewLetter) or a word lifted (OnCheckWord), and
/// hides it at the next one.
class IdleHint : public engine::Component {
public:
    static constexpr double kIdleSeconds = 5;
    static constexpr double kPulsesPerSecond = 1.5;

    engine::Ref<engine::GameObject> hint;  ///< starts hidden; takes no hits

protected:
    void Start() override;
    void Update() override;

private:
    void Begin();
    void Touched();
    void LetterTouched(engine::GameObject* /*dot*/) { Touched(); }
    void End();

    bool racing_ = false;
    double idle_ = 0;

    /// What it listens to while enabled.
    Subscriptions subscriptions{this, Listens<
        On<EventManager::OnGameStart, &IdleHint::Begin>,
        On<EventManager::OnNewLetter, &IdleHint::LetterTouched>,
        On<EventManager::OnCheckWord, &IdleHint::Touched>,
        On<EventManager::OnLevelEnd, &IdleHint::End>,
        On<EventManager::OnLevelEndAI, &IdleHint::End>>};
};

}  // namespace game
