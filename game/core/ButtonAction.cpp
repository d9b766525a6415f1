// The action runs inside the pointer dispatch, so whatever it raises happens in the frame of the release.
#include "game/core/ButtonAction.h"

namespace game {

void ButtonAction::OnPointerClick(const engine::PointerEventData&) {
    if (onClick) onClick();
}

}  // namespace game
