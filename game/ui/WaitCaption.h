// The caption that teaches the race's rule the first time it bites: the runner waits while the player
// spells.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/core/Subscriptions.h"

namespace game {

class RaceLog;

/// Once per profile (Lesson::RunnerWaits): the first frame of a race in which `log` says the player's
/// runner stood for spelling while the rival ran, `caption` shows and the lesson is marked shown; it
/// hides kShowSeconds later, or when the race ends.
class WaitCaption : public engine::Component {
public:
    static constexpr double kShowSeconds = 4;
    static constexpr const char* kText = "YOUR RUNNER WAITS\nWHILE YOU SPELL";

    engine::Ref<engine::GameObject> caption;  ///< starts hidden; takes no hits
    engine::Ref<RaceLog> log;

protected:
    void Start() override;
    void Update() override;

private:
    void Begin();
    void End();

    bool watching_ = false;  ///< in a race, the lesson not shown yet
    double shown_ = -1;      ///< seconds the caption has shown; below 0 while hidden

    /// What it listens to while enabled.
    Subscriptions subscriptions{
        this,
        Listens<On<EventManager::OnGameStart, &WaitCaption::Begin>, On<EventManager::OnLevelEnd, &WaitCaption::End>,
                On<EventManager::OnLevelEndAI, &WaitCaption::End>>};
};

}  // namespace game
