// Finger numbering shared by the platforms: the engine sees fingers as pointers 1, 2, … in the order
// they touched, whatever ids the system gives them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace frontend {

class FingerIds {
public:
    static constexpr int kMaxFingers = 10;

    /// The number of the finger with the system's `id`: a free one on touch-down (`down`), forgotten
    /// after touch-up (`up`). 0 for a finger this table does not know, or one too many.
    int Number(int64_t id, bool down, bool up) {
        for (std::size_t i = 0; i < used_.size(); ++i)
            if (used_[i] && ids_[i] == id) {
                if (up) used_[i] = false;
                return int(i) + 1;
            }
        if (!down) return 0;
        for (std::size_t i = 0; i < used_.size(); ++i)
            if (!used_[i]) {
                used_[i] = true;
                ids_[i] = id;
                return int(i) + 1;
            }
        return 0;
    }

private:
    std::array<int64_t, kMaxFingers> ids_{};
    std::array<bool, kMaxFingers> used_{};
};

}  // namespace frontend
