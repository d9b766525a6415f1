// Particle effects as data: the renderer animates them from their age.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

enum class EffectKind { Confetti, Trail };

class ParticleEffect : public Component {
public:
    EffectKind kind = EffectKind::Confetti;
    Color color{1, 0.8f, 0.2f, 1};
    double startTime = 0;  ///< scene time when the effect began

protected:
    void OnEnable() override;
};

}  // namespace engine
