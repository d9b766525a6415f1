// A box keeps listening to OnNewInputAI after it is dropped; MoveBox then finds it outside the column
// and leaves it where it was dropped.
#include "game/ai/BoxAI.h"

#include "game/ai/StackManagerAI.h"
#include "game/core/CharacterManager.h"
#include "game/core/EventManager.h"
#include "game/core/InputManager.h"

namespace game {

engine::GameObject* BoxAI::Rider() {
    const CharacterManager* characters = CharacterManager::Instance();
    CharacterAI* rider = characters ? characters->PlayerAI() : nullptr;
    return rider ? &rider->gameObject() : nullptr;
}

const std::string* BoxAI::CurrentKey() {
    const InputManager* input = InputManager::Instance();
    return input ? &input->GetCurrentKeyAI() : nullptr;
}

void BoxAI::Joined() { EventManager::OnMovePlayerAI.Raise(); }

void BoxAI::Start() { rb = gameObject().GetComponentRef<engine::Rigidbody>(); }

}  // namespace game
