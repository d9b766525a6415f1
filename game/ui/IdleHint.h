// A short hint that pulses above the letter pad when the player's runner waits at a wall it cannot pass.
#pragma once

#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/core/Subscriptions.h"

#include <cstdint>
#include <vector>

namespace game {

class CharacterController;

/// During the race (from OnGameStart to OnLevelEnd or OnLevelEndAI), shows `hint` ("SPELL A WORD: NEED 4"
/// at a wall that takes 3, the wall's own NeedCaption) once the player's
/// runner has stood blocked at a wall asking for at least as many boxes as its stack holds for
/// kBlockedSeconds with no finger on the pad, and pulses the wall's box counts with it. It hides, and
/// the counts come back to their size, the moment a finger goes down on a letter or the runner moves.
/// A runner surfing on a good stack, or waiting for its first word, never shows it. The runner's look
/// ahead is cast again only once it moved or a collider came, went or changed its trigger flag.
class IdleHint : public engine::Component {
public:
    static constexpr double kBlockedSeconds = 1;
    static constexpr double kPulsesPerSecond = 1.5;

    engine::Ref<engine::GameObject> hint;  ///< a Text; starts hidden; takes no hits

protected:
    void Start() override;
    void Update() override;

private:
    void Begin();
    void LetterTouched(engine::GameObject* /*dot*/);
    void Lifted() { touching_ = false; }
    void End();
    void Hide();
    /// The wall the player's runner stands blocked at, or none.
    [[nodiscard]] engine::GameObject* BlockingWall();
    /// What the runner's look ahead meets, or none.
    [[nodiscard]] engine::BoxCollider* Ahead(const engine::GameObject& runner);
    /// The runner's controller, looked up again only for another runner.
    [[nodiscard]] const CharacterController* Controller(const engine::GameObject& runner);
    void Pulse(float scale);

    bool racing_ = false;
    bool touching_ = false;                                ///< a finger is on the pad spelling
    double blocked_ = 0;                                   ///< seconds blocked without a finger down
    std::vector<engine::Ref<engine::GameObject>> labels_;  ///< the blocking wall's counts, while pulsing
    /// What the last look ahead was cast from: the runner, its world matrix and the colliders then.
    struct Look {
        const engine::GameObject* runner = nullptr;
        uint64_t runnerStamp = 0, colliders = 0;
        bool operator==(const Look&) const = default;
    };
    Look looked_;
    engine::Ref<engine::BoxCollider> ahead_;  ///< what it met
    engine::Ref<CharacterController> controller_;

    /// What it listens to while enabled.
    Subscriptions subscriptions{
        this, Listens<On<EventManager::OnGameStart, &IdleHint::Begin>,
                      On<EventManager::OnNewLetter, &IdleHint::LetterTouched>,
                      On<EventManager::OnCheckWord, &IdleHint::Lifted>, On<EventManager::OnLevelEnd, &IdleHint::End>,
                      On<EventManager::OnLevelEndAI, &IdleHint::End>>};
};

}  // namespace game
