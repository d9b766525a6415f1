// The win view's line about bonus words: those found in the race and how many of the level's the
// player has found so far.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/widgets.h"

namespace game {

class PlayerController;

/// On the win view; fills its caption each time the view is shown, from the word builder's race and
/// the words kept from earlier races. A level without bonus words shows nothing.
class BonusWordsSummary : public engine::Component {
public:
    engine::Ref<engine::Text> caption;
    engine::Ref<PlayerController> words;  ///< the pad's word builder, which knows the race's bonus words

protected:
    void OnEnable() override;
};

}  // namespace game
