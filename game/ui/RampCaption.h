// The level end's instruction and its cheers: the ramp's word named above its keys, and each letter it
// takes cheered as an accepted word is.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "game/core/Subscriptions.h"

#include <cstdint>
#include <string>

namespace game {

class InGameViewManager;

/// On the in-game view. From OnLevelEnd it shows `caption` over the ramp's keys, "SPELL YES" for the
/// ramp's letters Y, E, S. Every frame it reads how far the ramp is filled; each letter the ramp has
/// taken since is met with what an accepted word gets: a cheering word (at `cheerAt`) and the happy
/// face for kFaceSeconds. Once the row is full the caption reads the word with a check mark, in the
/// accepted colour.
class RampCaption : public engine::Component {
public:
    static constexpr double kFaceSeconds = 0.5;  ///< as long as a verdict's picture shows

    engine::Ref<engine::Text> caption;     ///< on an object hidden until the finish line
    engine::Ref<engine::GameObject> face;  ///< the happy face beside the caption; hidden
    engine::Ref<InGameViewManager> hud;    ///< makes the cheering words
    engine::Vec2 cheerAt;                  ///< where they show, by the cheer's own anchors
    std::string word;                      ///< the ramp's letters, in order

    /// OnLevelEnd: names the word.
    void Show();

protected:
    void Update() override;

private:
    int32_t cheered_ = 0;   ///< letters of the row already cheered
    double faceUntil_ = 0;  ///< the scene time the face goes

    /// What it listens to while enabled.
    Subscriptions subscriptions{this, Listens<On<EventManager::OnLevelEnd, &RampCaption::Show>>};
};

}  // namespace game
