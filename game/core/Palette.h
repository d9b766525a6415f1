// The colours and marks that say whether a word was accepted. The mark always goes with the verdict,
// so it never rests on colour alone; the safe palette keeps the two apart for the common colour-vision
// deficiencies (a blue against an orange, both bright on the pad's dark surfaces).
#pragma once

#include "engine/core/math.h"

namespace game {

struct VerdictPalette {
    engine::Color accepted, rejected;                ///< lines, selected dots, word text and mark
    engine::Color acceptedPicture, rejectedPicture;  ///< the feedback pictures
    engine::Color bonus;                             ///< a bonus word's lines, dots, word text, mark and picture
};

inline constexpr VerdictPalette kStandardPalette{
    {0, 1, 0, 1}, {1, 0, 0, 1}, {0.2f, 0.85f, 0.3f, 1}, {0.9f, 0.25f, 0.2f, 1}, {1, 0.84f, 0.2f, 1}};
inline constexpr VerdictPalette kSafePalette{{0.34f, 0.71f, 0.91f, 1},
                                             {0.9f, 0.62f, 0, 1},
                                             {0.34f, 0.71f, 0.91f, 1},
                                             {0.9f, 0.62f, 0, 1},
                                             {0.94f, 0.89f, 0.26f, 1}};

inline constexpr const char* kAcceptedMark = "\u2714";  ///< a heavy check mark
inline constexpr const char* kRejectedMark = "\u2718";  ///< a heavy ballot cross
inline constexpr const char* kBonusMark = "\u2605";     ///< a black star

/// The palette the player's settings ask for.
[[nodiscard]] const VerdictPalette& CurrentPalette();

}  // namespace game
