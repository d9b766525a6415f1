// Finding a box in a runner's stack when the boxes ask one after the other.
#pragma once

#include "engine/core/ref.h"

#include <cstddef>
#include <vector>

namespace game {

/// The index of `box` in `stack`, or -1. The boxes of a stack ask in stack order (they hear keys and
/// drops in the order they were made), so the search starts after `lastAnswer`, the previous
/// answer, which it updates: one step per box in the usual case, not the whole stack.
template <class B>
[[nodiscard]] int FindInStack(const std::vector<engine::Ref<B>>& stack, const B* box, size_t& lastAnswer) {
    const size_t n = stack.size();
    for (size_t k = 0; k < n; ++k) {
        const size_t i = (lastAnswer + 1 + k) % n;
        if (stack[i] == box) {
            lastAnswer = i;
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace game
