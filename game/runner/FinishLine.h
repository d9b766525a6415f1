// The player's finish line: the race is over for the player once the runner crosses it.
#pragma once

#include "engine/scene/component.h"
#include "game/runner/FinishOrder.h"

namespace game {

/// Raises OnLevelEnd each time the player's runner (the object with the Character marker) enters it
/// and wins the race by it (WinsTheRace).
class FinishLine : public engine::Component, public RaceFinishLine {
public:
    [[nodiscard]] Finisher Side() const override { return Finisher::Player; }

protected:
    void OnTriggerEnter(engine::BoxCollider& other) override;
};

}  // namespace game
