// There is no once-only guard: the runner entering again raises the event again, until the race is decided.
#include "game/ai/FinishLineAI.h"

#include "engine/scene/object.h"
#include "game/core/CharacterManager.h"
#include "game/core/EventManager.h"

namespace game {

void FinishLineAI::OnTriggerEnter(engine::BoxCollider& other) {
    if (other.gameObject().GetComponent<CharacterAI>() && WinsTheRace(Finisher::AI)) EventManager::OnLevelEndAI.Raise();
}

}  // namespace game
