// The manager registers before any box exists, so on each letter it adds the new box before the older
// boxes (listening to the same event) move up to make room for it.
#include "game/ai/StackManagerAI.h"

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/ai/BoxAI.h"

namespace game {

void StackManagerAI::NewInputHandler() { AddBox(); }

}  // namespace game
