// The pad's shuffle: its letters move to other dots' places, so the ring reads anew.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/input/PadLayout.h"
#include "game/input/PlayerController.h"

#include <vector>

namespace game {

/// On the pad's dots container beside its PadLayout. Each shuffle gives every dot the place of
/// another (a single cycle through them all, drawn from the scene's random numbers, so a seeded game
/// or a record replays it) and slides the dots there, or puts them there at once with reduced motion.
/// While they slide the dots take no press.
class PadShuffle : public engine::Component {
public:
    static constexpr double kSlideSeconds = 0.3;

    engine::Ref<PlayerController> words;
    engine::Ref<PadLayout> layout;

    /// The shuffle button's action: nothing while the pad is busy.
    void Shuffle();
    /// Whether a shuffle would do nothing now: a word is being drawn, checked or committed, a press
    /// the pad refused is still down, or the dots are sliding.
    [[nodiscard]] bool Busy() const;

private:
    engine::Sequence Slide(std::vector<engine::Vec2> from);
    /// Lets the dots take presses, or not.
    void TakePresses(bool take);

    bool sliding_ = false;
};

}  // namespace game
