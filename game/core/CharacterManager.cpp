// During scene unloading the manager may already be gone; the markers then leave the slot alone.
#include "game/core/CharacterManager.h"

namespace game {

void CharacterManager::SetPlayer(Character* c) { player = c ? c->SelfRef<Character>() : engine::Ref<Character>{}; }
void CharacterManager::SetPlayerAI(CharacterAI* c) {
    playerAI = c ? c->SelfRef<CharacterAI>() : engine::Ref<CharacterAI>{};
}

void Character::OnEnable() {
    if (CharacterManager* m = CharacterManager::Instance()) m->AddCharacter(this);
}
void Character::OnDisable() {
    if (CharacterManager* m = CharacterManager::Instance()) m->RemoveCharacter(this);
}

void CharacterAI::OnEnable() {
    if (CharacterManager* m = CharacterManager::Instance()) m->AddCharacterAI(this);
}
void CharacterAI::OnDisable() {
    if (CharacterManager* m = CharacterManager::Instance()) m->RemoveCharacterAI(this);
}

}  // namespace game
