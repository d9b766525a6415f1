// The player's stack of letter boxes: one box per committed key, the newest at the bottom.
#pragma once

#include "game/core/Subscriptions.h"
#include "game/runner/BoxStack.h"

namespace game {

class Box;

/// Owns the player's stack (see BoxStack): a box for every key, the newest taken off by a delete.
class StackManager : public BoxStack<StackManager, Box> {
public:
    /// OnNewInputKey: a new box for the player's current key, entering at the bottom.
    void NewInputHandler();
    /// OnDeleteKey: takes the newest box off the stack and destroys it; nothing when the stack is empty.
    void RemoveBoxHandler();

private:
    /// What it listens to while enabled.
    Subscriptions subscriptions{this, Listens<On<EventManager::OnNewInputKey, &StackManager::NewInputHandler>,
                                              On<EventManager::OnDeleteKey, &StackManager::RemoveBoxHandler>>};
};

}  // namespace game
