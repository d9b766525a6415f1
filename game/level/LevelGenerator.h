// Levels made from a seed and a difficulty: a pad of common words, the two tracks with their walls,
// diamonds, finish line and level-end area, and the ramp's word, written as a level file's text.
//
// The same seed and difficulty give the same text byte for byte on every platform: every draw is an
// integer draw of the engine's generator, every distance a whole number of tenths, and the text is
// written from those integers. The level played is the one read back from that text.
#pragma once

#include "game/level/LevelData.h"
#include "game/level/WordList.h"

#include <cstdint>
#include <string>

namespace game {

/// Difficulties run from that of Level 1 to that of Level 12; others are held to that range.
inline constexpr int kEasiestDifficulty = 1;
inline constexpr int kHardestDifficulty = 12;

struct GeneratedLevel {
    std::string text;  ///< the level file's JSON text
    LevelData level;   ///< read back from `text`; it passes CheckLevel without a problem
    int attempt = 0;   ///< how many drafts were refused before it (see GenerateLevel)
};

/// The level of `seed` at `difficulty` (held to 1..12), made of the words of `words`; `file` and
/// `number` name it as a level file's name and number would. Drafts are drawn from one stream of the
/// seed until one passes CheckLevel without a problem, so the answer is always the same. Throws
/// LevelFileError when no draft of many does (a word list too small to make levels of).
GeneratedLevel GenerateLevel(const WordList& words, uint64_t seed, int difficulty, const std::string& file, int number);

/// A listed word this long or longer must not read around a pad's ring (RingSpells): generated pads
/// are drawn so, and the linter holds authored ones to it.
inline constexpr size_t kRingWordLetters = 5;

/// Whether the pad's letters, read around its ring of dots from any dot in either direction, spell
/// `word` with consecutive dots: a pad that shows its long word in order gives it away.
[[nodiscard]] bool RingSpells(const std::vector<std::string>& pad, const std::string& word);

}  // namespace game
