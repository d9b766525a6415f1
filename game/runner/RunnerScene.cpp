// Assembly of this subsystem's part of the level scene.
#include "game/level/SceneContext.h"

namespace game {

void BuildPlayerTrack(SceneContext&) {}

}  // namespace game
