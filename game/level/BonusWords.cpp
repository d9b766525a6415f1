// Words are counted once however often a list holds them, and empty entries are no words.
#include "game/level/BonusWords.h"

#include "game/core/LevelManager.h"

#include <set>

namespace game {

BonusWordTally TallyBonusWords(const std::vector<std::string>& bonusWords, const std::vector<std::string>& found) {
    std::set<std::string> level(bonusWords.begin(), bonusWords.end());
    level.erase("");
    const std::set<std::string> kept(found.begin(), found.end());
    BonusWordTally tally{0, level.size()};
    for (const std::string& w : level) tally.found += kept.count(w);
    return tally;
}

BonusWordTally TallyBonusWords(const LevelData& level, const std::vector<std::string>& found) {
    std::vector<std::string> words;
    if (!level.otherWords.empty()) LevelManager::SplitWords(level.otherWords, words);
    return TallyBonusWords(words, found);
}

}  // namespace game
