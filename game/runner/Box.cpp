// A box learns its slot from the stack at the moment it re-seats; it keeps no index of its own, so
// drops and deletes elsewhere in the stack need no bookkeeping here.
#include "game/runner/Box.h"

#include "game/core/CharacterManager.h"
#include "game/core/EventManager.h"
#include "game/core/InputManager.h"
#include "game/runner/StackManager.h"

namespace game {

engine::GameObject* Box::Rider() {
    const CharacterManager* characters = CharacterManager::Instance();
    Character* rider = characters ? characters->Player() : nullptr;
    return rider ? &rider->gameObject() : nullptr;
}

const std::string* Box::CurrentKey() {
    const InputManager* input = InputManager::Instance();
    return input ? &input->GetCurrentKey() : nullptr;
}

void Box::Joined() {
    audioSource->Play();
    EventManager::OnMovePlayerStack.Raise();
}

void Box::Start() {
    myrenderer = gameObject().GetComponentRef<engine::MeshRenderer>();
    if (engine::MeshRenderer* r = myrenderer.Get()) finalMat = r->materials.empty() ? nullptr : r->materials.front();
    SetStartMaterial();
}

void Box::SetStartMaterial() {
    if (engine::MeshRenderer* r = myrenderer.Get()) r->materials = {startMat};
}

void Box::SetFinalMaterial() {
    if (engine::MeshRenderer* r = myrenderer.Get()) r->materials = {finalMat};
}

void Box::InitLevelEndBox() {
    SetLabels();
    audioSource->Play();
}

void Box::LevelEndHandler() {
    subscriptions.Drop(EventManager::OnNewInputKey);
    subscriptions.Drop(EventManager::OnDeleteKey);
}

}  // namespace game
