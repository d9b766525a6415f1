// A letter dot's pointer handler: turns touches on the pad into letter, line and word-check events.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

namespace engine {
class GameObject;
}

namespace game {

/// On every letter dot. It only raises OnNewLetter, OnUpdateLine and OnCheckWord; what they do to the
/// current word is the word builder's business.
class InputController : public engine::Component, public engine::PointerHandler {
public:
    /// The cursor dot moved under the finger during a drag; every letter dot shares the same one.
    engine::Ref<engine::GameObject> dot;
    /// Set while a drag that began on a letter dot is in progress; one flag for all dots.
    static inline bool isDragging = false;

    /// OnNewLetter with the dot under the finger.
    void OnPointerDown(const engine::PointerEventData& data) override;
    /// OnNewLetter with the dot entered, only while dragging (a hovering mouse selects nothing).
    void OnPointerEnter(const engine::PointerEventData& data) override;
    /// Sets isDragging; OnNewLetter with the dot under the finger when that is another letter dot.
    void OnBeginDrag(const engine::PointerEventData& data) override;
    /// Moves the cursor dot to the finger and raises OnUpdateLine with its anchored position.
    void OnDrag(const engine::PointerEventData& data) override;
    /// Clears isDragging, then OnCheckWord.
    void OnEndDrag(const engine::PointerEventData& data) override;
    /// OnCheckWord for a tap; after a drag the drag end raises it instead.
    void OnPointerUp(const engine::PointerEventData& data) override;
    [[nodiscard]] bool HandlesDrag() const override { return true; }

protected:
    /// A dot hidden or destroyed mid-drag never hears its drag end, so it gives up the flag here.
    void OnDisable() override;

private:
    bool dragBeganHere_ = false;
};

}  // namespace game
