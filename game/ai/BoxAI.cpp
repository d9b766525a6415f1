// A box keeps listening to OnNewInputAI after it is dropped; MoveBox then finds it outside the column
// and leaves it where it was dropped.
#include "game/ai/BoxAI.h"

#include "engine/scene/scene.h"
#include "game/ai/StackManagerAI.h"
#include "game/core/CharacterManager.h"
#include "game/core/EventManager.h"
#include "game/input/InputManager.h"
#include "game/runner/RunnerMotion.h"

namespace game {

namespace {
constexpr double kSettleDelay = 0.25;    ///< seconds a column waits after a drop before it settles
constexpr double kSettleDuration = 0.2;  ///< seconds the settling slide takes
}  // namespace

void BoxAI::Start() { rb = gameObject().GetComponentRef<engine::Rigidbody>(); }

void BoxAI::InitBox() {
    const CharacterManager* characters = CharacterManager::Instance();
    const InputManager* input = InputManager::Instance();
    CharacterAI* rider = characters ? characters->PlayerAI() : nullptr;
    if (!rider || !input) return;
    engine::GameObject& runner = rider->gameObject();
    player = runner.SelfRef();
    const std::string& key = input->GetCurrentKeyAI();
    backLetterText->text = key;
    rightLetterText->text = key;
    gameObject().SetPosition(runner.Position());
    gameObject().SetParent(&runner, true);
    EventManager::OnMovePlayerAI.Raise();
}

void BoxAI::MoveBox() {
    const StackManagerAI* stack = StackManagerAI::Instance();
    const int index = stack ? stack->IndexOf(this) : -1;
    if (index < 0 || !player) return;
    const engine::Vec3 runner = player->Position();
    gameObject().SetPosition({runner.x, runner::SlotHeight(static_cast<int>(stack->boxList.size()), index), runner.z});
}

void BoxAI::DropBox() {
    StackManagerAI* stack = StackManagerAI::Instance();
    const int index = stack ? stack->IndexOf(this) : -1;
    if (index < 0) return;
    gameObject().SetParent(nullptr, true);
    // A box dropped while an earlier drop's slide is moving it stays exactly where it was given up.
    scene().tweens().StopAllOf(&gameObject());
    stack->boxList.erase(stack->boxList.begin() + index);
    subscriptions.Drop(EventManager::OnBoxDroppedAI);
}

void BoxAI::BoxDroppedHandler() { StartSequence(MoveBoxDelay()); }

engine::Sequence BoxAI::MoveBoxDelay() { return SettleBoxAfterDrop<StackManagerAI>(*this, kSettleDelay, kSettleDuration); }

}  // namespace game
