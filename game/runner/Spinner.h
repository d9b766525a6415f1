// A steady turn about the vertical axis, for the diamonds on the track.
#pragma once

#include "engine/scene/component.h"

namespace game {

/// Turns its object about y every frame; looks only, no rule depends on it.
class Spinner : public engine::Component {
public:
    float degreesPerSecond = 90;

protected:
    void Update() override;
};

}  // namespace game
