// The level number in the heads-up display.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/widgets.h"

namespace game {

/// At start, shows "LEVEL " and the stored level number, as the main menu's caption does.
class LevelNumberLabel : public engine::Component {
public:
    engine::Ref<engine::Text> label;

protected:
    void Start() override;
};

}  // namespace game
