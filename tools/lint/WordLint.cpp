// The word lists are lower case and the game's words upper case: a list word is spelled from the pad
// in capitals. Entries with capitals (proper nouns) or other characters are not read (Dictionary), so
// only abbreviations and unwanted words need excluding by name.
#include "tools/lint/WordLint.h"

#include "game/core/LevelManager.h"
#include "game/level/LevelCheck.h"
#include "game/level/LevelGenerator.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace tools {

namespace {

/// Never a bonus word, in lower case: offensive words and abbreviations with a vowel.
constexpr const char* kNeverBonus[] = {
    "amt",  "ass", "bitch", "chapt", "cock", "crap",  "cunt", "damn",   "dick",  "dyke", "est",
    "etc",  "fag", "fart",  "fuck",  "int",  "natl",  "nite", "pantie", "piss",  "porn", "prick",
    "rape", "rte", "shit",  "slut",  "tit",  "treas", "twat", "wank",   "whore",
};

/// The entries of a comma-separated field; an empty field has none.
std::set<std::string> Entries(const std::string& text) {
    // Returning here keeps whatever the splitter makes of an empty field out of the set.
    if (text.empty()) return {};
    std::vector<std::string> words;
    game::LevelManager::SplitWords(text, words);
    // The set drops repeats, so "CAT,DOG,CAT" gives two entries and the checks below report a
    // repeated word once.
    return {words.begin(), words.end()};
}

std::string Upper(std::string s) {
    // toupper is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the cast through unsigned char.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

/// Every word of `list` of at least `minLetters` letters that the pad spells, in capitals.
std::set<std::string> PadWords(const Dictionary& list, const std::vector<std::string>& pad, size_t minLetters) {
    std::set<std::string> out;
    // The list holds lower case and the pad capitals, so the word is raised before the spelling
    // test. The two length tests come first and spare that work for words too short to count or
    // longer than the pad has letters.
    for (const std::string& w : list.words())
        if (w.size() >= minLetters && w.size() <= pad.size() && game::Spellable(pad, Upper(w))) out.insert(Upper(w));
    return out;
}

/// By length, then alphabetically: how the level files list their words.
std::vector<std::string> Sorted(const std::set<std::string>& words) {
    std::vector<std::string> out(words.begin(), words.end());
    // The set already hands the words over alphabetically and a stable sort keeps that order
    // within one length: ACT, ACTS, CAT becomes ACT, CAT, ACTS. A plain sort could shuffle words
    // of equal length.
    std::stable_sort(out.begin(), out.end(),
                     [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    return out;
}

}  // namespace

bool NeverABonusWord(const std::string& word) {
    const std::string lower = Lower(word);
    // Y counts as a vowel, so "SKY" passes this test and "PST" does not. An empty word has no
    // vowel either and gives true, so callers must deal with empty entries themselves.
    if (lower.find_first_of("aeiouy") == std::string::npos) return true;
    // Whole words are compared, with or without one final s: "INT" and "INTS" match the entry
    // "int", while "INTO" does not.
    for (const char* w : kNeverBonus)
        if (lower == w || lower == std::string(w) + "s") return true;
    return false;
}

// Both the linter and --fill take their lists from here, so a filled file is measured by the rule
// that filled it.
PadWordLists WordListsFor(const game::LevelData& level, const WordLists& lists) {
    const std::set<std::string> listed = Entries(level.words);
    // Starting from the level's own entries keeps every exclusion the designer made, even one the
    // pad cannot spell; LintWordLists reports that one.
    std::set<std::string> excluded = Entries(level.excluded), other;
    // Each word the loop keeps goes into exactly one of the two sets. PadWords returns a set of
    // its own, so adding to excluded does not disturb the iteration.
    for (const std::string& w : PadWords(lists.all, level.pad.letters, kBonusWordLetters)) {
        // A common word belongs on the list or in excluded, which is the designer's choice.
        if (listed.count(w) || excluded.count(w) || lists.common.Contains(w)) continue;
        (NeverABonusWord(w) ? excluded : other).insert(w);
    }
    return {Sorted(excluded), Sorted(other)};
}

void LintWordLists(const game::LevelData& level, const WordLists& lists, std::vector<std::string>& out) {
    const std::set<std::string> listed = Entries(level.words), excluded = Entries(level.excluded),
                                other = Entries(level.otherWords);
    const std::string& file = level.file;
    std::set<std::string> missing;
    // An entry in otherWords does not settle a common word: only the list or excluded does.
    for (const std::string& w : PadWords(lists.common, level.pad.letters, kCommonWordLetters))
        if (!listed.count(w) && !excluded.count(w) && missing.insert(w).second)
            out.push_back(file + ": words: \"" + w +
                          "\" is missing: a common word the pad spells (list it, or name it in excluded)");
    // An empty entry would count as a word without a vowel, so it is passed over before the test.
    for (const std::string& w : listed)
        if (!w.empty() && NeverABonusWord(w))
            out.push_back(file + ": words \"" + w + "\": an offensive word or an abbreviation");
    // The two tests are independent, so one entry can give two problems.
    for (const std::string& w : excluded) {
        if (listed.count(w)) out.push_back(file + ": excluded \"" + w + "\": is on the list too");
        if (!game::Spellable(level.pad.letters, w))
            out.push_back(file + ": excluded \"" + w + "\": cannot be spelled from the pad");
    }
    // One entry can give several problems here too, but a word that is too short is not also
    // tested as a never-bonus word.
    for (const std::string& w : other) {
        if (listed.count(w) || excluded.count(w))
            out.push_back(file + ": otherWords \"" + w + "\": is on the list or excluded");
        if (!game::Spellable(level.pad.letters, w))
            out.push_back(file + ": otherWords \"" + w + "\": cannot be spelled from the pad");
        if (!lists.all.Contains(w)) out.push_back(file + ": otherWords \"" + w + "\": not in the dictionary");
        if (w.size() < kBonusWordLetters)
            out.push_back(file + ": otherWords \"" + w + "\": too short for a bonus word");
        else if (NeverABonusWord(w))
            out.push_back(file + ": otherWords \"" + w + "\": never a bonus word (name it in excluded)");
    }
    // The wanted lists are worked out from the level as it stands, so the loops below report only
    // what its fields lack.
    const PadWordLists wanted = WordListsFor(level, lists);
    // The wanted set includes the level's own exclusions, which the first test drops. A
    // never-bonus word sitting in otherWords was reported above with the advice to move it, so it
    // gets no second line here.
    for (const std::string& w : wanted.excluded)
        if (!excluded.count(w) && !listed.count(w) && !other.count(w))
            out.push_back(file + ": excluded: \"" + w +
                          "\" is missing: the pad spells it and it is never a bonus word");
    for (const std::string& w : wanted.otherWords)
        if (!other.count(w) && !missing.count(w))
            out.push_back(file + ": otherWords: \"" + w + "\" is missing: a real word the pad spells, a bonus word");
}

void LintPadRing(const game::LevelData& level, std::vector<std::string>& out) {
    // Shorter words may stand in the ring, so length is tested before the ring is read.
    for (const std::string& w : Entries(level.words))
        if (w.size() >= game::kRingWordLetters && game::RingSpells(level.pad.letters, w))
            out.push_back(level.file + ": pad.letters: the ring of dots reads \"" + w +
                          "\", a listed word, dot by dot: order the letters so that it reads no word of " +
                          std::to_string(game::kRingWordLetters) + " letters or more");
}

void LintRampWord(const game::LevelData& level, const Dictionary& dictionary, std::vector<std::string>& out) {
    std::string word;
    // The ramp holds its letters as separate strings: "C", "A", "T" are joined to "CAT" for the
    // lookup. A ramp without letters leaves the word empty and is no problem.
    for (const std::string& l : level.ramp.letters) word += l;
    if (!word.empty() && !dictionary.Contains(word))
        out.push_back(level.file + ": ramp.letters: \"" + word + "\" is not a word of the dictionary");
}

}  // namespace tools
