// What the win view tells of the race beside the level's diamonds: the margin over the rival, the
// diamond total and the next level, or for a generated level the race's time (and a day's streak).
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "game/ui/RaceStars.h"

#include <optional>
#include <string>

namespace game {

/// A generated level's line for the race: "TIME 21.40 S", and for a day's race "  STREAK 3" while
/// the streak counts a day (none for an unknown time).
[[nodiscard]] std::string TimeCaption(std::optional<double> seconds, bool daily, int streak);

/// On the win view beside WinViewManager; fills its captions each time the view is shown. It only
/// reads: the rival has stood still since the player crossed the line, and the total and the next
/// level number were saved before the view shows.
class WinSummary : public engine::Component {
public:
    engine::Ref<engine::Text> marginText;   ///< "AHEAD BY 12 BOXES"
    engine::Ref<engine::Text> totalText;    ///< "TOTAL 45"
    engine::Ref<engine::Text> nextText;     ///< "NEXT: LEVEL 10"; a generated level's TimeCaption
    engine::Ref<RaceStars> race;            ///< the race's stars and time
    engine::Ref<engine::GameObject> rival;  ///< the AI's runner
    float rivalFinishZ = 0;                 ///< z of the AI's finish line

protected:
    void OnEnable() override;
};

}  // namespace game
