// The linter: the game's own level check (what the game refuses to load and what it only plays
// through), and beyond it the word lists, checked against the dictionaries.
#include "tools/lint/LevelLint.h"

#include "tools/lint/WordLint.h"

#include "game/core/LevelManager.h"
#include "game/level/CameraData.h"
#include "game/level/LevelCheck.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace tools {

// Turns a level file into a list of problem texts, empty when nothing is wrong. LintLevelFile
// parses the file, then joins what LintLevel finds in the data to what LintCameraData finds beside
// the file. The dictionaries come from Load, which gives an empty one when the path cannot be
// opened; LintLevel then skips its look-up of the listed words.
Dictionary Dictionary::Load(const std::string& path) {
    Dictionary d;
    std::ifstream in(path);
    for (std::string w; std::getline(in, w);) {
        // all_of holds for an empty range, so without this a blank line would be stored as a word.
        if (w.empty()) continue;
        if (std::all_of(w.begin(), w.end(), [](unsigned char c) { return c >= 'a' && c <= 'z'; })) d.words_.insert(w);
    }
    return d;
}

bool Dictionary::Contains(const std::string& word) const {
    std::string lower = word;
    // tolower is undefined for negative values other than EOF, so the char goes through unsigned
    // char first.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return words_.count(lower) != 0;
}

std::vector<std::string> LintLevel(const game::LevelData& level, const WordLists& lists) {
    std::vector<std::string> out;
    for (game::LevelProblem& p : game::CheckLevel(level)) out.push_back(std::move(p.text));
    std::vector<std::string> words;
    game::LevelManager::SplitWords(level.words, words);
    // `i` counts from 0 over all the split entries, the empty ones included, so the number in a
    // message is the position in the list.
    for (size_t i = 0; i < words.size(); ++i)
        if (!words[i].empty() && !lists.all.empty() && !lists.all.Contains(words[i]))
            out.push_back(level.file + ": words[" + std::to_string(i) + "] \"" + words[i] +
                          "\": not in the dictionary");
    LintWordLists(level, lists, out);
    LintPadRing(level, out);
    LintRampWord(level, lists.all, out);
    return out;
}

std::vector<std::string> LintCameraData(const std::string& path, const game::LevelData& level) {
    // Only the file name of kCameraDataFile is used, so the data is looked for in the level's own
    // folder.
    const std::filesystem::path data =
        std::filesystem::path(path).parent_path() / std::filesystem::path(game::kCameraDataFile).filename();
    if (!std::filesystem::exists(data)) return {};
    const auto placements = game::ReadCameraData(data.string());
    const auto it = placements.find(level.number);
    const std::string remedy = "; run spellrace-balance --framing " + data.string();
    if (it == placements.end())
        return {path + ": camera data: " + data.filename().string() + " has no placement for this level" + remedy};
    // The placement carries the hash of the text it was made from; a differing hash marks it as
    // out of date.
    if (it->second.levelHash != level.textHash)
        return {path + ": camera data: worked out from an older version of this level" + remedy};
    return {};
}

// A file that cannot be read as a level yields just that one error, since the other checks need
// parsed data. Other exceptions pass to the caller.
std::vector<std::string> LintLevelFile(const std::string& path, int number, const WordLists& lists) {
    try {
        const game::LevelData level = game::ReadLevelFile(path, number);
        std::vector<std::string> problems = LintLevel(level, lists);
        for (std::string& p : LintCameraData(path, level)) problems.push_back(std::move(p));
        return problems;
    } catch (const game::LevelFileError& e) {
        return {e.what()};
    }
}

}  // namespace tools
