// Where the letter dots are on screen, and the finger gesture that spells a word over them.
// This is what a player sees of the pad; scripts and the autoplay bot use nothing else.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/widgets.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

struct PadDot {
    std::string letter;
    engine::Vec2 screen;      ///< centre, pixels from the bottom left
    engine::Vec2 halfSize{};  ///< half the width and height of the dot's rectangle, pixels
    engine::ImageShape shape = engine::ImageShape::Circle;  ///< as drawn in that rectangle

    /// Whether a finger at a screen point is on the dot: on the shape it is drawn as, as the pointer
    /// router tests it, grown by `marginPx` on every side.
    [[nodiscard]] bool Takes(engine::Vec2 at, float marginPx = 0) const {
        return engine::ShapeTakesPoint(shape, at - screen, halfSize + engine::Vec2{marginPx, marginPx});
    }
};

/// Finger down to finger up of a tap: a one-letter word's and a script's "tap" (s).
inline constexpr double kTapSeconds = 0.05;

/// Those of the pad's letter `dots` (see LevelScene::padDots) that are shown, in the given order.
std::vector<PadDot> VisibleLetterDots(const std::vector<engine::Ref<engine::GameObject>>& dots);

struct PointerStep {
    enum class Kind { Down, Move, Up };
    Kind kind;
    engine::Vec2 screen;  ///< pixels from the bottom left
    double at;            ///< seconds after the gesture begins
};

/// Press on the first letter's dot, slide over each next dot in `stepsPerLetter` moves spread over
/// `secondsPerLetter`, release on the last. A slide whose moves would land on a dot not spelled yet
/// (which would add its letter) bends around it, in twice the moves over the same time. Each dot is
/// used at most once; nothing when the pad cannot spell the word.
std::optional<std::vector<PointerStep>> SpellGesture(const std::vector<PadDot>& dots, const std::string& word,
                                                     double secondsPerLetter, int stepsPerLetter = 4);

}  // namespace game
