// A sentence for the player at the start of a level (the race against a ghost, a challenge link that
// could not be read), in the free band under the HUD, gone after a few seconds or at the first touch.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/widgets.h"

#include <string>

namespace game {

/// On an object over the four views that stays shown; `box` is its visible part, hidden until Show.
/// Nothing of it takes hits, so the press that takes it away does what it would have done anyway.
class Banner : public engine::Component {
public:
    static constexpr double kSeconds = 3;  ///< of game time

    engine::Ref<engine::GameObject> box;  ///< the backdrop with the text on it
    engine::Ref<engine::Text> text;

    /// Shows `sentence` for kSeconds or until the first press, in place of any shown before.
    void Show(const std::string& sentence);
    [[nodiscard]] bool Shown() const;

protected:
    void Update() override;

private:
    void Hide();

    double shownAt_ = 0;  ///< the scene time of Show
};

}  // namespace game
