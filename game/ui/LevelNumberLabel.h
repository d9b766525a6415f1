// The level number in the heads-up display, and the played level's caption wherever it shows.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/widgets.h"

namespace game {

/// Shows the played level's caption (PlayedLevelCaption) in `label`: a level number on one line at the
/// label's own size; a longer name, a day's race ("DAILY 2027-01-05"), on two lines at `twoLineFontSize`,
/// so that it stays inside the label's panel.
void ShowPlayedLevel(engine::Text& label, float twoLineFontSize);

/// At start, shows the played level's caption, as the main menu's caption does.
class LevelNumberLabel : public engine::Component {
public:
    engine::Ref<engine::Text> label;
    float twoLineFontSize = 44;  ///< for a day's race's caption

protected:
    void Start() override;
};

}  // namespace game
