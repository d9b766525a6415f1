// The race ribbon across the top of the in-game view: where both runners are between the start and
// the finish line, with the walls of the player's track marked on it.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"

namespace game {

/// A runner as the ribbon shows it: its marker slides along the bar with the runner's share of the
/// way from where it stood at start to its finish line.
struct RibbonLane {
    engine::Ref<engine::GameObject> runner;
    engine::Ref<engine::RectTransform> marker;  ///< anchored on the bar; its x anchors are moved, its rise kept
    float finishZ = 1;
    float startZ = 0;  ///< read from the runner at start
};

/// Reads only positions; raises and handles no event.
class RaceRibbon : public engine::Component {
public:
    RibbonLane player, ai;

    /// 0 at the start, 1 at (and past) the finish line.
    [[nodiscard]] static float Share(float z, float startZ, float finishZ);

protected:
    void Start() override;
    /// Late, after the runners' steps, so the markers show this frame's race.
    void LateUpdate() override;
};

}  // namespace game
