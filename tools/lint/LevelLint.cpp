// The linter: the game's own level check (what the game refuses to load), and beyond it the word
// lists, checked against the dictionaries.
#include "tools/lint/LevelLint.h"

#include "tools/lint/WordLint.h"

#include "game/core/LevelManager.h"
#include "game/level/LevelCheck.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace tools {

Dictionary Dictionary::Load(const std::string& path) {
    Dictionary d;
    std::ifstream in(path);
    for (std::string w; std::getline(in, w);) {
        if (w.empty()) continue;
        if (std::all_of(w.begin(), w.end(), [](unsigned char c) { return c >= 'a' && c <= 'z'; })) d.words_.insert(w);
    }
    return d;
}

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::vector<std::string> LintLevel(const game::LevelData& level, const WordLists& lists) {
    std::vector<std::string> out = game::CheckLevel(level);
    std::vector<std::string> words;
    game::LevelManager::SplitWords(level.words, words);
    for (size_t i = 0; i < words.size(); ++i)
        if (!words[i].empty() && !lists.all.empty() && !lists.all.Contains(Lower(words[i])))
            out.push_back(level.file + ": words[" + std::to_string(i) + "] \"" + words[i] + "\": not in the dictionary");
    LintWordLists(level, lists, out);
    LintRampWord(level, lists.all, out);
    return out;
}

std::vector<std::string> LintLevelFile(const std::string& path, int number, const WordLists& lists) {
    try {
        return LintLevel(game::ReadLevelFile(path, number), lists);
    } catch (const game::LevelFileError& e) {
        return {e.what()};
    }
}

}  // namespace tools
