// The pointer router sends pointer-up before drag-end, so a lift raises exactly one OnCheckWord.
#include "game/input/InputController.h"

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "game/core/EventManager.h"
#include "game/input/PlayerController.h"

namespace game {

PlayerController::Press* InputController::Press() const {
    PlayerController* builder = words.Get();
    return builder ? &builder->press : nullptr;
}

void InputController::OnPointerDown(const engine::PointerEventData& data) {
    pressedHere_ = true;
    if (PlayerController* builder = words.Get()) builder->press.refused = !builder->TakesLetters();
    EventManager::OnNewLetter.Raise(data.hit);
}

void InputController::OnPointerEnter(const engine::PointerEventData& data) {
    if (const auto* press = Press(); press && press->dragging && !press->refused)
        EventManager::OnNewLetter.Raise(data.hit);
}

void InputController::OnBeginDrag(const engine::PointerEventData& data) {
    auto* press = Press();
    if (press) press->dragging = true;
    // A fast finger is already on the next dot when the drag begins; its enter came before the drag
    // and was not taken, so it is taken now.
    if (!(press && press->refused) && data.hit && data.hit != &gameObject() &&
        data.hit->GetComponent<InputController>())
        EventManager::OnNewLetter.Raise(data.hit);
}

void InputController::OnDrag(const engine::PointerEventData& data) {
    // On a screen overlay a world position is a screen pixel position.
    engine::GameObject& cursor = *dot;
    cursor.SetPosition({data.position.x, data.position.y, 0});
    EventManager::OnUpdateLine.Raise(cursor.Require<engine::RectTransform>().anchoredPosition());
}

void InputController::OnEndDrag(const engine::PointerEventData&) {
    if (auto* press = Press()) press->dragging = false;
    Lifted();
}

void InputController::OnPointerUp(const engine::PointerEventData&) {
    if (const auto* press = Press(); !press || !press->dragging) Lifted();
}

void InputController::Lifted() {
    EventManager::OnCheckWord.Raise();
    pressedHere_ = false;
    if (auto* press = Press()) press->refused = false;
}

void InputController::OnDisable() {
    if (!pressedHere_) return;
    pressedHere_ = false;
    if (auto* press = Press()) *press = {};
}

}  // namespace game
