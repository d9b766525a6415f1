// Plays the pad from a keyboard, for desktop players and accessibility, and feeds the level-end ramp.
// Before the race, "ENTER" is the menu's (MainMenuViewManager).
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

#include <string>

namespace game {

class PlayerController;

/// Each frame, once the race has started and while it is not lost, takes the keys typed on the
/// platform's keyboard this frame, in order:
/// - while the pad shows and the race runs, a letter key selects the next unselected dot with that
///   letter (as a finger entering it would), "BACK" takes the last selected letter back and "ENTER"
///   submits the word (as a lift would);
/// - once the pad is hidden (after the finish line), every key but "ENTER" goes to
///   InputManager::SetCurrentKey, so the ramp can be played ("BACK" deletes).
class KeyboardInput : public engine::Component {
public:
    engine::Ref<PlayerController> pad;  ///< the word builder whose dots the keys select

    /// One key, as if typed now: the road every keyboard key takes, and the ramp's touch keys too.
    void Key(const std::string& key);

protected:
    void Update() override;

private:
    [[nodiscard]] bool PadShown() const;
    void PadKey(PlayerController& words, const std::string& key);
};

}  // namespace game
