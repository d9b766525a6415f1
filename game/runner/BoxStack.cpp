// Kept out of the header so that the stack's header, which many files include, need not bring the scene's.
#include "game/runner/BoxStack.h"

#include "engine/scene/scene.h"

namespace game {

engine::GameObject& CopyBoxTemplate(engine::Component& stack, const engine::Prefab& prefab) {
    return stack.scene().Instantiate(prefab);
}

}  // namespace game
