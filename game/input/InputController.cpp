// The pointer router sends pointer-up before drag-end, so a lift raises exactly one OnCheckWord.
#include "game/input/InputController.h"

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "game/core/EventManager.h"
#include "game/input/PlayerController.h"

namespace game {

void InputController::OnPointerDown(const engine::PointerEventData& data) {
    pressedHere_ = true;
    const PlayerController* builder = words.Get();
    pressRefused = builder && !builder->TakesLetters();
    EventManager::OnNewLetter.Raise(data.hit);
}

void InputController::OnPointerEnter(const engine::PointerEventData& data) {
    if (isDragging && !pressRefused) EventManager::OnNewLetter.Raise(data.hit);
}

void InputController::OnBeginDrag(const engine::PointerEventData& data) {
    isDragging = true;
    // A fast finger is already on the next dot when the drag begins; its enter came before the drag
    // and was not taken, so it is taken now.
    if (!pressRefused && data.hit && data.hit != &gameObject() && data.hit->GetComponent<InputController>())
        EventManager::OnNewLetter.Raise(data.hit);
}

void InputController::OnDrag(const engine::PointerEventData& data) {
    // On a screen overlay a world position is a screen pixel position.
    engine::GameObject& cursor = *dot;
    cursor.SetPosition({data.position.x, data.position.y, 0});
    EventManager::OnUpdateLine.Raise(cursor.GetComponent<engine::RectTransform>()->anchoredPosition());
}

void InputController::OnEndDrag(const engine::PointerEventData&) {
    isDragging = false;
    Lifted();
}

void InputController::OnPointerUp(const engine::PointerEventData&) {
    if (!isDragging) Lifted();
}

void InputController::Lifted() {
    EventManager::OnCheckWord.Raise();
    pressedHere_ = false;
    pressRefused = false;
}

void InputController::OnDisable() {
    if (!pressedHere_) return;
    pressedHere_ = false;
    isDragging = false;
    pressRefused = false;
}

}  // namespace game
