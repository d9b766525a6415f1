// What the player's stack and the AI's share: the manager's list of boxes, made from its template
// and searched by index.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "game/core/Singleton.h"
#include "game/runner/StackSearch.h"

#include <cstddef>
#include <vector>

namespace game {

/// The base of StackManager (boxes B = Box) and StackManagerAI (B = BoxAI). With n boxes, box i
/// belongs at runner::SlotHeight(n, i) under its runner.
/// A copy of the box template `prefab` in the scene of `stack`, the manager that made it.
engine::GameObject& CopyBoxTemplate(engine::Component& stack, const engine::Prefab& prefab);

template <class Self, class B>
class BoxStack : public Singleton<Self> {
public:
    engine::PrefabRef boxTemplate;        ///< copied for every new key; carries a B
    std::vector<engine::Ref<B>> boxList;  ///< commit order: index 0 the oldest (highest), last the newest (lowest)

    /// The box's index in boxList, or -1 when it is not in the stack.
    [[nodiscard]] int IndexOf(const B* box) const { return FindInStack(boxList, box, lastAnswer_); }

protected:
    /// A new box from the template at the bottom of the stack, which then joins its runner (InitBox).
    void AddBox() {
        B* box = &CopyBoxTemplate(*this, *boxTemplate).template Require<B>();
        boxList.push_back(box->template SelfRef<B>());
        box->InitBox();
    }

private:
    mutable size_t lastAnswer_ = 0;  ///< where IndexOf found the last box it was asked for
};

}  // namespace game
