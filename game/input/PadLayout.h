// The pad's handedness: the left-handed layout mirrors the dots and the word panel's corners.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <utility>
#include <vector>

namespace game {

/// On the pad's dots container. Holds every dot's right-handed centre and places the dots from it,
/// mirrored about the pad's middle for a left-handed player; the word panel's letter counter and
/// verdict mark, and the shuffle button, swap sides with them. Applied at start and whenever the setting changes.
class PadLayout : public engine::Component {
public:
    float padWidth = 0;  ///< canvas units; the mirror line is at half of it
    std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Vec2>>
        dots;                                 ///< each dot and its right-handed centre
    engine::Ref<engine::GameObject> counter;  ///< stands at the panel's right end, right-handed
    engine::Ref<engine::GameObject> mark;     ///< stands at the panel's left end, right-handed
    engine::Ref<engine::GameObject> reason;   ///< the panel's lower line, beside the mark and read from its side
    engine::Ref<engine::GameObject> shuffle;  ///< the shuffle button, in the pad's lower right corner, right-handed

    void Apply(bool leftHanded);
    /// Where a dot of right-handed centre `centre` stands for the hand the pad is laid out for.
    [[nodiscard]] engine::Vec2 Placed(engine::Vec2 centre) const {
        return leftHanded_ ? engine::Vec2{padWidth - centre.x, centre.y} : centre;
    }
    [[nodiscard]] bool leftHanded() const { return leftHanded_; }

    /// The pad layout of the loaded scene, if it has one.
    [[nodiscard]] static PadLayout* Find();

protected:
    void Start() override;

private:
    bool leftHanded_ = false;
};

}  // namespace game
