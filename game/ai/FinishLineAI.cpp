// There is no once-only guard: the runner entering again raises the event again.
#include "game/ai/FinishLineAI.h"

#include "engine/scene/object.h"
#include "game/core/CharacterManager.h"
#include "game/core/EventManager.h"

namespace game {

void FinishLineAI::OnTriggerEnter(engine::BoxCollider& other) {
    if (other.gameObject().GetComponent<CharacterAI>()) EventManager::OnLevelEndAI.Raise();
}

}  // namespace game
