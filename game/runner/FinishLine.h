// The player's finish line: the race is over for the player once the runner crosses it.
#pragma once

#include "engine/scene/component.h"

namespace game {

/// Raises OnLevelEnd each time the player's runner (the object with the Character marker) enters it
/// and wins the race by it (WinsTheRace).
class FinishLine : public engine::Component {
protected:
    void OnTriggerEnter(engine::BoxCollider& other) override;
};

}  // namespace game
