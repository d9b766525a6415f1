// A diamond on the track, taken by whichever stack's box touches it first.
#pragma once

#include "engine/scene/component.h"

namespace game {

/// A player's box ("BOX") collects it: OnCollectDiamond with its position and the diamond sound.
/// An AI box ("BOXAI") takes it away silently. Anything else passes through.
class Pickup : public engine::Component {
protected:
    void OnTriggerEnter(engine::BoxCollider& other) override;
};

}  // namespace game
