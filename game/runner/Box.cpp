// A box learns its slot from the stack at the moment it re-seats; it keeps no index of its own, so
// drops and deletes elsewhere in the stack need no bookkeeping here.
#include "game/runner/Box.h"

#include "engine/scene/scene.h"
#include "game/core/CharacterManager.h"
#include "game/core/EventManager.h"
#include "game/input/InputManager.h"
#include "game/runner/RunnerMotion.h"
#include "game/runner/StackManager.h"

namespace game {

namespace {
constexpr double kSettleWait = 0.2;      // seconds after a drop before the box starts down
constexpr double kSettleDuration = 0.2;  // seconds the settling takes
}  // namespace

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

void Box::SetLabels() {
    const InputManager* input = InputManager::Instance();
    if (!input) return;
    const std::string& key = input->GetCurrentKey();
    backLetterText->text = key;
    rightLetterText->text = key;
}

void Box::InitBox() {
    const CharacterManager* characters = CharacterManager::Instance();
    Character* rider = characters ? characters->Player() : nullptr;
    if (!rider) return;
    engine::GameObject& runner = rider->gameObject();
    player = runner.SelfRef();
    SetLabels();
    gameObject().SetPosition(runner.Position());
    gameObject().SetParent(&runner, true);
    audioSource->Play();
    EventManager::OnMovePlayerStack.Raise();
}

void Box::InitLevelEndBox() {
    SetLabels();
    audioSource->Play();
}

void Box::MoveBox() { Seat(); }
void Box::DestroyBox() { Seat(); }

void Box::Seat() {
    const StackManager* stack = StackManager::Instance();
    const int i = stack ? stack->IndexOf(this) : -1;
    if (i < 0 || !player) return;
    // A re-seat is where the box belongs now; a settle still under way aims at an older count.
    scene().tweens().StopAllOf(&gameObject());
    const engine::Vec3 runner = player->Position();
    gameObject().SetPosition({runner.x, runner::SlotHeight(static_cast<int>(stack->boxList.size()), i), runner.z});
}

void Box::LevelEndHandler() {
    subscriptions.Drop(EventManager::OnNewInputKey);
    subscriptions.Drop(EventManager::OnDeleteKey);
}

void Box::StartMoveBoxDelay() { StartSequence(MoveBoxDelay()); }

engine::Sequence Box::MoveBoxDelay() { return SettleBoxAfterDrop<StackManager>(*this, kSettleWait, kSettleDuration); }

void Box::DropBox() {
    StackManager* stack = StackManager::Instance();
    const int i = stack ? stack->IndexOf(this) : -1;
    if (i < 0) return;
    gameObject().SetParent(nullptr, true);
    stack->boxList.erase(stack->boxList.begin() + i);
    subscriptions.Disconnect();
}

}  // namespace game
