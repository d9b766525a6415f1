// The list is filled at creation so that every start step of the scene finds it complete.
#include "game/core/LevelManager.h"

#include "game/core/Progress.h"

#include <algorithm>

namespace game {

// Appends to `out` without clearing it. "A,,B" adds "A", "" and "B"; an empty text still adds one
// empty word, which is why Awake skips empty excluded and other lists.
void LevelManager::SplitWords(const std::string& text, std::vector<std::string>& out) {
    size_t from = 0;
    while (true) {
        const size_t comma = text.find(',', from);
        out.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
}

void LevelManager::Awake() {
    isLevelFailed = ReadProgress(kLevelFailKey, 0);
    currentLevel = ReadProgress(kCurrentLevelKey, 1);
    if (!levelValidWords.empty()) SplitWords(levelValidWords[0], validWords);
    if (!levelExcludedWords.empty()) SplitWords(levelExcludedWords, excludedWords);
    if (!levelOtherWords.empty()) SplitWords(levelOtherWords, otherWords);
}

// Compares whole strings exactly, so case and stray spaces count.
bool LevelManager::IsExcludedWord(const std::string& word) const {
    return std::find(excludedWords.begin(), excludedWords.end(), word) != excludedWords.end();
}

// Looks only in otherWords; validWords is not consulted, so keeping the two lists apart is up to
// the level's data.
bool LevelManager::IsBonusWord(const std::string& word) const {
    return std::find(otherWords.begin(), otherWords.end(), word) != otherWords.end();
}

// Without a level manager, or on an authored level, the caption uses the stored number, 1 when
// none is stored.
std::string PlayedLevelCaption() {
    const LevelManager* level = LevelManager::Instance();
    if (level && level->levelId.IsGenerated()) return LevelCaption(level->levelId);
    return "LEVEL " + std::to_string(ReadProgress(kCurrentLevelKey, 1));
}

}  // namespace game
