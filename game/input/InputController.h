// A letter dot's pointer handler: turns touches on the pad into letter, line and word-check events.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"
#include "game/input/PlayerController.h"

namespace engine {
class GameObject;
}

namespace game {

/// On every letter dot. It only raises OnNewLetter, OnUpdateLine and OnCheckWord; what they do to the
/// current word is the word builder's business, except that a press that goes down while the word
/// builder takes no letters (a word is being checked or committed) selects nothing until it lifts:
/// the dots it slides over once the pad is free again are not a word the finger drew.
class InputController : public engine::Component, public engine::PointerHandler {
public:
    /// The cursor dot moved under the finger during a drag; every letter dot shares the same one.
    engine::Ref<engine::GameObject> dot;
    /// The word builder, which every dot of the pad names: a press meets its state when it goes down,
    /// and the press (dragging, refused) is kept on it for all dots. None: no press is kept and every
    /// press is taken.
    engine::Ref<PlayerController> words;

    /// OnNewLetter with the dot under the finger; notes whether the press is refused.
    void OnPointerDown(const engine::PointerEventData& data) override;
    /// OnNewLetter with the dot entered, only while dragging (a hovering mouse selects nothing) a
    /// press that is not refused.
    void OnPointerEnter(const engine::PointerEventData& data) override;
    /// Marks the press dragging; OnNewLetter with the dot under the finger when that is another letter dot and
    /// the press is not refused.
    void OnBeginDrag(const engine::PointerEventData& data) override;
    /// Moves the cursor dot to the finger and raises OnUpdateLine with its anchored position.
    void OnDrag(const engine::PointerEventData& data) override;
    /// The press stops dragging, then OnCheckWord; the press is over.
    void OnEndDrag(const engine::PointerEventData& data) override;
    /// OnCheckWord for a tap, and the press is over; after a drag the drag end does both instead.
    void OnPointerUp(const engine::PointerEventData& data) override;
    [[nodiscard]] bool HandlesDrag() const override { return true; }

protected:
    /// A dot hidden or destroyed under the finger never hears the lift, so it gives up the press here.
    void OnDisable() override;

private:
    /// OnCheckWord, then the press is no longer refused.
    void Lifted();
    /// The pad's press, kept on the word builder; none without one.
    [[nodiscard]] PlayerController::Press* Press() const;

    bool pressedHere_ = false;
};

}  // namespace game
