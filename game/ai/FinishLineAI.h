// The trigger across the AI's track that ends the race for the AI (and so makes the player lose).
#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "game/runner/FinishOrder.h"

namespace game {

class FinishLineAI : public engine::Component, public RaceFinishLine {
public:
    [[nodiscard]] Finisher Side() const override { return Finisher::AI; }

protected:
    /// Raises OnLevelEndAI on every entry of the AI runner (it carries CharacterAI) that wins the race
    /// (WinsTheRace); anything else, the AI's boxes among them, is ignored.
    void OnTriggerEnter(engine::BoxCollider& other) override;
};

}  // namespace game
