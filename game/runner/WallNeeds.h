// How the race's walls read against the player's stack: each shows the boxes it takes and, while the
// stack is too low to pass it, how many boxes do pass it, in a colour that tells blocked from clear.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

/// Boxes a stack must hold to pass a wall that takes `taken`: one more, since a stack only as high
/// as the wall stops in front of it.
[[nodiscard]] constexpr int BoxesToPass(int taken) { return taken + 1; }
/// What a wall that takes `taken` boxes asks of a stack too low for it: "NEED 4" for a wall of 3.
[[nodiscard]] std::string NeedCaption(int taken);
/// "4 boxes", "1 box".
[[nodiscard]] std::string BoxCount(int boxes);

/// On the player's track. Every race wall still to pass whose box count the player's stack does not
/// exceed is blocked: its counts are drawn in kBlockedColor and its "Need" caption shows NeedCaption.
/// Every other wall (one the stack is higher than, or one already paid) is clear: its counts in the
/// clear colour of the palette, the caption hidden. The stack's count is looked at every frame; the
/// labels (and the palette) are read again only when it has changed.
class WallNeeds : public engine::Component {
public:
    static constexpr engine::Color kBlockedColor{1.0f, 0.85f, 0.2f, 1};

    /// The clear walls' colour: the palette's colour for an accepted word, lightened to read on a wall.
    [[nodiscard]] static engine::Color ClearColor();

protected:
    void Start() override;
    void Update() override;

private:
    struct Wall {
        engine::Ref<engine::GameObject> wall;  ///< tagged "OBSTACLE" until it is paid
        std::vector<engine::Ref<engine::TextMesh>> counts;
        engine::Ref<engine::GameObject> need;  ///< the caption, shown while blocked
        int taken = 0;
    };
    void Show(size_t stack);

    std::vector<Wall> walls_;
    size_t shownStack_ = SIZE_MAX;  ///< the stack the labels were last set for
};

}  // namespace game
