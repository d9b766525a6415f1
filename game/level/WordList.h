// The common words a generated level is made of: content/words/common.txt, the words of 3 to 8
// letters of Debian's wamerican-small list less excluded ones, and content/words/excluded.txt beside
// it, those left out on purpose (offensive words, abbreviations), which a level names in "excluded".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

/// How many times each letter A to Z occurs in a word or on a pad.
using LetterCounts = std::array<uint8_t, 26>;

/// The counts of `word`'s letters; false when it holds anything but A to Z.
bool CountLetters(const std::string& word, LetterCounts& counts);
/// Whether letters counted as `word` can be taken from `pad`, each letter of the pad once.
[[nodiscard]] bool Within(const LetterCounts& word, const LetterCounts& pad);

/// A bit for each letter A to Z that the counts hold: a word with a bit the pad lacks is not spelled.
[[nodiscard]] uint32_t LetterBits(const LetterCounts& counts);

struct ListedWord {
    std::string text;  ///< capitals A to Z
    LetterCounts letters{};
    uint32_t bits = 0;  ///< LetterBits(letters)
};

/// Where a content folder holds the two lists.
inline constexpr const char* kCommonWordsFile = "words/common.txt";
inline constexpr const char* kExcludedWordsFile = "words/excluded.txt";

class WordList {
public:
    /// The longest word the list holds, and so the most dots a generated pad has.
    static constexpr size_t kLongestWord = 8;
    /// Bounds a word file is held to (a file from anyone is hostile).
    static constexpr size_t kMaxFileBytes = 1 << 20;

    WordList() = default;
    /// Reads the lists of `contentDir` (words/common.txt, words/excluded.txt). Throws LevelFileError
    /// naming the file and what is wrong.
    static WordList Read(const std::string& contentDir);
    /// The lists from their texts: `common` front-coded (a digit, the letters shared with the word
    /// before, then the rest of the word; the next digit begins the next word), `excluded` comma
    /// separated. `file` names the common list in messages. Throws LevelFileError.
    static WordList Parse(const std::string& common, const std::string& excluded, const std::string& file);

    /// Every common word, sorted.
    [[nodiscard]] const std::vector<ListedWord>& words() const { return words_; }
    /// The excluded words, sorted.
    [[nodiscard]] const std::vector<ListedWord>& excluded() const { return excluded_; }

private:
    std::vector<ListedWord> words_;
    std::vector<ListedWord> excluded_;
};

}  // namespace game
