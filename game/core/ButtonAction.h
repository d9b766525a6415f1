// A pressable screen control: a click on its element runs its action.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

#include <functional>

namespace game {

/// Put it on an element whose image takes hits; a press and release over it is a click.
class ButtonAction : public engine::Component, public engine::PointerHandler {
public:
    std::function<void()> onClick;  ///< run on every click; nothing when empty

    void OnPointerClick(const engine::PointerEventData& ev) override;
};

}  // namespace game
