// How many of a level's bonus words a player has found: the win view's count, and the level map's
// star for finding them all.
#pragma once

#include "game/level/LevelData.h"

#include <cstddef>
#include <string>
#include <vector>

namespace game {

struct BonusWordTally {
    size_t found = 0;  ///< of the level's bonus words, those found
    size_t total = 0;  ///< the level's bonus words, each once

    /// Every one found: worth a star of its own; never for a level without bonus words.
    [[nodiscard]] bool All() const { return total > 0 && found == total; }
};

/// The tally of `found` (the words kept for the level, in any order, maybe with words the level no
/// longer has) against `bonusWords`, the level's own (its otherWords, split).
[[nodiscard]] BonusWordTally TallyBonusWords(const std::vector<std::string>& bonusWords,
                                             const std::vector<std::string>& found);
/// The same against the bonus words of `level`'s file.
[[nodiscard]] BonusWordTally TallyBonusWords(const LevelData& level, const std::vector<std::string>& found);

}  // namespace game
