// The letter boxes ride with the runner but carry no Character marker, so only the runner counts.
#include "game/runner/FinishLine.h"

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "game/core/CharacterManager.h"
#include "game/core/EventManager.h"
#include "game/runner/FinishOrder.h"

namespace game {

void FinishLine::OnTriggerEnter(engine::BoxCollider& other) {
    if (other.gameObject().GetComponent<Character>() && WinsTheRace(Finisher::Player)) EventManager::OnLevelEnd.Raise();
}

}  // namespace game
