// Keys reach the manager before the boxes already in the stack (it registered first), so a new box
// joins the list before the older ones re-seat against the new count.
#include "game/runner/StackManager.h"

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/core/EventManager.h"
#include "game/core/SoundManager.h"
#include "game/runner/Box.h"

namespace game {

void StackManager::NewInputHandler() { AddBox(); }

void StackManager::RemoveBoxHandler() {
    if (boxList.empty()) return;
    const engine::Ref<Box> newest = boxList.back();
    boxList.pop_back();
    if (Box* b = newest.Get()) scene().Destroy(b->gameObject());
    EventManager::OnMovePlayerStack.Raise();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayCollectSound();
}

}  // namespace game
