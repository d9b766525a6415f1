// The linter's word rules beyond each listed word: a level takes every common word its pad spells,
// names the ones it leaves out, and knows the other real words the pad spells: its bonus words.
#pragma once

#include "game/level/LevelData.h"
#include "tools/lint/LevelLint.h"

#include <string>
#include <vector>

namespace tools {

/// Bonus words have as many letters as the shortest common words a level must take.
inline constexpr size_t kBonusWordLetters = kCommonWordLetters;

/// Whether a real word (in capitals) is never a bonus word: an offensive word, an abbreviation, or a
/// word without a vowel (abbreviations and sounds such as "PST"). A level that spells one excludes it.
[[nodiscard]] bool NeverABonusWord(const std::string& word);

/// The lists a level's pad asks for, each sorted by length, then alphabetically.
struct PadWordLists {
    std::vector<std::string>
        excluded;  ///< the level's own, and every never-bonus word the pad spells that it does not list
    std::vector<std::string> otherWords;  ///< every other real word of kBonusWordLetters or more the pad spells
};
/// What `excluded` and `otherWords` of `level` must hold for its list as it is.
[[nodiscard]] PadWordLists WordListsFor(const game::LevelData& level, const WordLists& lists);

/// Adds a problem for every common word of three letters or more the pad spells that is neither on
/// the list nor in `excluded`, for every listed, excluded or other word that does not belong there,
/// and for every word of WordListsFor that its field lacks.
void LintWordLists(const game::LevelData& level, const WordLists& lists, std::vector<std::string>& out);

/// Adds a problem for every listed word of kRingWordLetters or more that the pad's ring of dots reads
/// in order (from any dot, either way round): such a pad gives its long words away.
void LintPadRing(const game::LevelData& level, std::vector<std::string>& out);

/// Adds a problem when the ramp's letters do not spell a real word.
void LintRampWord(const game::LevelData& level, const Dictionary& dictionary, std::vector<std::string>& out);

}  // namespace tools
