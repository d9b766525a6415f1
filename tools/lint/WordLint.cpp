// The word lists are lower case and the game's words upper case: a list word is spelled from the pad
// in capitals. Entries with capitals (proper nouns) or other characters are not read (Dictionary), so
// only abbreviations and unwanted words need excluding by name.
#include "tools/lint/WordLint.h"

#include "game/core/LevelManager.h"
#include "game/level/LevelCheck.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace tools {

namespace {

/// The entries of a comma-separated field; an empty field has none.
std::set<std::string> Entries(const std::string& text) {
    if (text.empty()) return {};
    std::vector<std::string> words;
    game::LevelManager::SplitWords(text, words);
    return {words.begin(), words.end()};
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

/// Every word of `list` of at least `minLetters` letters that the pad spells, in capitals.
std::set<std::string> PadWords(const Dictionary& list, const std::vector<std::string>& pad, size_t minLetters) {
    std::set<std::string> out;
    for (const std::string& w : list.words())
        if (w.size() >= minLetters && w.size() <= pad.size() && game::Spellable(pad, Upper(w))) out.insert(Upper(w));
    return out;
}

}  // namespace

void LintWordLists(const game::LevelData& level, const WordLists& lists, std::vector<std::string>& out) {
    const std::set<std::string> listed = Entries(level.words), excluded = Entries(level.excluded),
                                other = Entries(level.otherWords);
    const std::string& file = level.file;
    std::set<std::string> missing;
    for (const std::string& w : PadWords(lists.common, level.pad.letters, kCommonWordLetters))
        if (!listed.count(w) && !excluded.count(w) && missing.insert(w).second)
            out.push_back(file + ": words: \"" + w + "\" is missing: a common word the pad spells (list it, or name it in excluded)");
    for (const std::string& w : excluded) {
        if (listed.count(w)) out.push_back(file + ": excluded \"" + w + "\": is on the list too");
        if (!game::Spellable(level.pad.letters, w)) out.push_back(file + ": excluded \"" + w + "\": cannot be spelled from the pad");
    }
    for (const std::string& w : other) {
        if (listed.count(w) || excluded.count(w)) out.push_back(file + ": otherWords \"" + w + "\": is on the list or excluded");
        if (!game::Spellable(level.pad.letters, w)) out.push_back(file + ": otherWords \"" + w + "\": cannot be spelled from the pad");
        if (!lists.all.Contains(w)) out.push_back(file + ": otherWords \"" + w + "\": not in the dictionary");
    }
    for (const std::string& w : PadWords(lists.all, level.pad.letters, 2))
        if (!listed.count(w) && !excluded.count(w) && !other.count(w) && !missing.count(w))
            out.push_back(file + ": otherWords: \"" + w + "\" is missing: a real word the pad spells, which the game refuses as not in this level");
}

void LintRampWord(const game::LevelData& level, const Dictionary& dictionary, std::vector<std::string>& out) {
    std::string word;
    for (const std::string& l : level.ramp.letters) word += l;
    if (!word.empty() && !dictionary.Contains(word))
        out.push_back(level.file + ": ramp.letters: \"" + word + "\" is not a word of the dictionary");
}

}  // namespace tools
