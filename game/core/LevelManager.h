// The level's list of valid words, split from the level's word string.
#pragma once

#include "game/core/Singleton.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class LevelManager : public Singleton<LevelManager> {
public:
    std::vector<std::string> levelValidWords;  ///< only the first entry is used: words separated by ","
    std::vector<std::string> validWords;
    /// Comma-separated strings of the real words the pad spells that are not on the list.
    std::vector<std::string> levelOtherWords;
    std::vector<std::string> otherWords;  ///< split from levelOtherWords at creation
    int32_t currentLevel = 0;
    int32_t isLevelFailed = 0;

    /// The list itself, not a copy.
    [[nodiscard]] std::vector<std::string>& GetValidWords() { return validWords; }

    /// Whether `word` is a real word that is not on this level's list.
    [[nodiscard]] bool IsOtherWord(const std::string& word) const;

    /// Splits at every comma; pieces are kept as they are, an empty piece is an empty word.
    static void SplitWords(const std::string& text, std::vector<std::string>& out);

protected:
    void Awake() override;
};

}  // namespace game
