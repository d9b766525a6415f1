// The marker removes itself; nothing else keeps track of it.
#include "game/runner/ErrorBox.h"

#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace game {

void ErrorBox::Start() {
    audioSource->Play();
    scene().Destroy(gameObject(), kLifetime);
}

}  // namespace game
