// The screen a phone held sideways shows instead of the race: the game is played upright.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace game {

/// Sits on the level's canvas; `notice` covers the whole screen, over every view and overlay, and
/// takes every press while shown. The window shows it while a handheld touch screen is wider than
/// tall (and pauses the race); a desktop window keeps its portrait column instead.
class TurnPhoneNotice : public engine::Component {
public:
    engine::Ref<engine::GameObject> notice;  ///< starts hidden

    /// Shows the notice and stops the game clock, or hides it and lets the clock go on unless the
    /// pause overlay holds it.
    void Show(bool shown);
    [[nodiscard]] bool Shown() const;
    /// The notice of the loaded scene; none in a scene without one (the loader).
    [[nodiscard]] static TurnPhoneNotice* Find();
};

}  // namespace game
