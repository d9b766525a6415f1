// The short-lived marker the level-end ramp shows for a wrong key.
#pragma once

#include "engine/audio/audio.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace game {

/// Plays its sound at start and destroys its own object half a second later.
class ErrorBox : public engine::Component {
public:
    static constexpr double kLifetime = 0.5;  ///< seconds

    engine::Ref<engine::AudioSource> audioSource;  ///< plays the error sound (set in the template)

protected:
    void Start() override;
};

}  // namespace game
