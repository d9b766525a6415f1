// An effect restarts each time it is shown.
#include "engine/render/effect.h"

#include "engine/scene/scene.h"

namespace engine {

void ParticleEffect::OnEnable() { startTime = scene().time(); }

}  // namespace engine
