// The level linter: everything a level file must satisfy to be played and won, and its word lists.
#pragma once

#include "game/level/LevelData.h"

#include <set>
#include <string>
#include <vector>

namespace tools {

/// The words a level may use: lower-case entries of a word list (proper nouns are capitalised there).
class Dictionary {
public:
    /// Reads one word per line; entries with capitals or punctuation are skipped.
    static Dictionary Load(const std::string& path);
    /// Whether the list holds `word` in any case (the game's words are upper case, the list's lower).
    [[nodiscard]] bool Contains(const std::string& word) const;
    [[nodiscard]] bool empty() const { return words_.empty(); }
    /// Every word read, in alphabetical order.
    [[nodiscard]] const std::set<std::string>& words() const { return words_; }

private:
    std::set<std::string> words_;
};

/// The two word lists a level is checked against.
struct WordLists {
    Dictionary all;     ///< every real word: each word a level lists must be one
    Dictionary common;  ///< the common words: a level takes each one its pad spells, or excludes it by name
};

inline constexpr const char* kDefaultDictionary = "/usr/share/dict/american-english";         ///< Debian's wamerican
inline constexpr const char* kDefaultCommonWords = "/usr/share/dict/american-english-small";  ///< wamerican-small
/// Common words shorter than this need not be on a level's list.
inline constexpr size_t kCommonWordLetters = 3;

/// Every problem of one level file, each "file: field: problem", its camera data included. Empty when
/// the level is good.
std::vector<std::string> LintLevelFile(const std::string& path, int number, const WordLists& lists);
/// When the folder of the level file at `path` holds camera data, that it has a placement for
/// `level` worked out from the file as it is now; one problem otherwise.
std::vector<std::string> LintCameraData(const std::string& path, const game::LevelData& level);
/// The checks beyond the file format, on parsed data: the game's own (game::CheckLevel), those it
/// refuses and those it plays through alike, then the words'.
std::vector<std::string> LintLevel(const game::LevelData& level, const WordLists& lists);

}  // namespace tools
