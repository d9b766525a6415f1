// The player's stack of letter boxes: one box per committed key, the newest at the bottom.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/prefab.h"
#include "game/core/Singleton.h"
#include "game/core/Subscriptions.h"

#include <vector>

namespace game {

class Box;

/// Owns the player's stack. With n boxes, box i belongs at world height (n - i) - 0.5 under the runner.
class StackManager : public Singleton<StackManager> {
public:
    engine::PrefabRef boxTemplate;        ///< copied for every new key; carries a Box
    std::vector<engine::Ref<Box>> boxList;  ///< commit order: index 0 the oldest (highest), last the newest (lowest)

    /// OnNewInputKey: a new box for the player's current key, entering at the bottom.
    void NewInputHandler();
    /// OnDeleteKey: takes the newest box off the stack and destroys it; nothing when the stack is empty.
    void RemoveBoxHandler();

    /// The box's index in boxList, or -1 when it is not in the stack.
    [[nodiscard]] int IndexOf(const Box* box) const;
    /// World height of the centre of the box at `index` in a stack of `count` boxes.
    [[nodiscard]] static float SlotHeight(int count, int index) { return static_cast<float>(count - index) - 0.5f; }

protected:

private:
    mutable size_t lastAnswer_ = 0;  ///< where IndexOf found the last box it was asked for

    /// What it listens to while enabled.
    Subscriptions subscriptions{this, Listens<
        On<EventManager::OnNewInputKey, &StackManager::NewInputHandler>,
        On<EventManager::OnDeleteKey, &StackManager::RemoveBoxHandler>>};
};

}  // namespace game
