// The lists are read strictly, as a level file is: a word of other letters, one out of order or too
// long, or a count that does not fit the word before stops the reading with the file and the word.
#include "game/level/WordList.h"

#include "engine/core/text_file.h"
#include "game/level/LevelData.h"

#include <algorithm>

namespace game {

// Turns the two word texts into sorted lists whose entries carry letter counts and a letter mask
// beside the spelling. Read loads both files and hands their texts to Parse, which rebuilds each
// common word from the one before it and splits and sorts the excluded ones. Both lists grow
// through Add, which checks a word before storing it, so one bad word throws and no partial list
// is returned.
bool CountLetters(const std::string& word, LetterCounts& counts) {
    counts.fill(0);
    for (const char c : word) {
        if (c < 'A' || c > 'Z') return false;
        ++counts[static_cast<size_t>(c - 'A')];
    }
    return true;
}

bool Within(const LetterCounts& word, const LetterCounts& pad) {
    for (size_t i = 0; i < word.size(); ++i)
        if (word[i] > pad[i]) return false;
    return true;
}

// A repeated letter sets its bit once: BOOK and BOK both give bits 1, 10 and 14. Comparing masks
// can therefore rule a word out, but only Within tells whether the pad has enough of each letter.
uint32_t LetterBits(const LetterCounts& counts) {
    uint32_t bits = 0;
    for (size_t i = 0; i < counts.size(); ++i)
        if (counts[i]) bits |= 1u << i;
    return bits;
}

namespace {

/// Adds `word` to `to`, which must stay sorted and hold words of 3 to kLongestWord capitals.
void Add(std::vector<ListedWord>& to, std::string word, const std::string& file) {
    // Built before the move below takes the text out of word; the number is the place the word
    // would have in the list, counted from 1.
    const std::string where = file + ": word " + std::to_string(to.size() + 1) + " \"" + word + "\": ";
    ListedWord w{std::move(word), {}, 0};
    if (!CountLetters(w.text, w.letters)) throw LevelFileError(where + "expected capitals A to Z only");
    w.bits = LetterBits(w.letters);
    if (w.text.size() < 3 || w.text.size() > WordList::kLongestWord)
        throw LevelFileError(where + "expected 3 to " + std::to_string(WordList::kLongestWord) + " letters");
    if (!to.empty() && !(to.back().text < w.text))
        throw LevelFileError(where + "out of order (the list is sorted, each word once)");
    to.push_back(std::move(w));
}

}  // namespace

WordList WordList::Parse(const std::string& common, const std::string& excluded, const std::string& file) {
    WordList list;
    std::string word;
    size_t at = 0;
    // 0CAR3D2T gives CAR, then CARD (3 letters kept), then CAT (2 kept). A newline ends the list,
    // and what follows it is not read.
    while (at < common.size() && common[at] != '\n') {
        const char c = common[at];
        if (c < '0' || c > '9')
            throw LevelFileError(file + ": at byte " + std::to_string(at) + ": expected the digit that begins a word");
        const auto shared = static_cast<size_t>(c - '0');
        // The first word has none before it, so its digit must be 0.
        if (shared > word.size())
            throw LevelFileError(file + ": at byte " + std::to_string(at) +
                                 ": shares more letters than the word before has");
        word.resize(shared);
        for (++at; at < common.size() && common[at] >= 'A' && common[at] <= 'Z'; ++at) word += common[at];
        Add(list.words_, word, file);
    }
    std::vector<std::string> names;
    for (size_t from = 0; from < excluded.size();) {
        size_t end = excluded.find_first_of(",\n", from);
        if (end == std::string::npos) end = excluded.size();
        if (end > from) names.push_back(excluded.substr(from, end - from));
        from = end + 1;
    }
    // Add demands ascending order, so sorting here lets the file name its words in any order; a
    // duplicate still throws.
    std::sort(names.begin(), names.end());
    for (std::string& name : names) Add(list.excluded_, std::move(name), file + " (excluded)");
    return list;
}

WordList WordList::Read(const std::string& contentDir) {
    const std::string commonFile = contentDir + "/" + kCommonWordsFile,
                      excludedFile = contentDir + "/" + kExcludedWordsFile;
    std::string error;
    const auto common = engine::ReadTextFile(commonFile, kMaxFileBytes, error);
    if (!common) throw LevelFileError(commonFile + ": " + error);
    const auto excluded = engine::ReadTextFile(excludedFile, kMaxFileBytes, error);
    if (!excluded) throw LevelFileError(excludedFile + ": " + error);
    return Parse(*common, *excluded, commonFile);
}

}  // namespace game
