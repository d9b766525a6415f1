// The level's list of valid words, split from the level's word string.
#pragma once

#include "game/core/LevelId.h"
#include "game/core/Singleton.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class LevelManager : public Singleton<LevelManager> {
public:
    std::vector<std::string> levelValidWords;  ///< only the first entry is used: words separated by ","
    std::vector<std::string> validWords;
    /// Comma separated: words the pad spells that the level leaves out on purpose (offensive words,
    /// abbreviations), refused as not in this level.
    std::string levelExcludedWords;
    /// Comma separated: the other real words the pad spells, each a bonus word when spelt.
    std::string levelOtherWords;
    std::vector<std::string> excludedWords;  ///< split from levelExcludedWords at creation
    std::vector<std::string> otherWords;     ///< split from levelOtherWords at creation
    LevelId levelId;  ///< the level the scene plays, which past the last authored level is not currentLevel
    int32_t currentLevel = 0;
    int32_t isLevelFailed = 0;

    /// The list itself, not a copy.
    [[nodiscard]] std::vector<std::string>& GetValidWords() { return validWords; }

    /// Whether `word` is one the level leaves out on purpose.
    [[nodiscard]] bool IsExcludedWord(const std::string& word) const;
    /// Whether `word` is a real word of the pad that is not on the list: a bonus word.
    [[nodiscard]] bool IsBonusWord(const std::string& word) const;

    /// Splits at every comma; pieces are kept as they are, an empty piece is an empty word.
    static void SplitWords(const std::string& text, std::vector<std::string>& out);

protected:
    void Awake() override;
};

/// The caption of the level being played: "LEVEL " and the stored level number (which past the last
/// authored level is not the scene's), or a generated level's own (LevelCaption).
[[nodiscard]] std::string PlayedLevelCaption();

}  // namespace game
