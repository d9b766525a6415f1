// The level linter: everything a level file must satisfy to be played and won.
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
    [[nodiscard]] bool Contains(const std::string& lowerWord) const { return words_.count(lowerWord) != 0; }
    [[nodiscard]] bool empty() const { return words_.empty(); }

private:
    std::set<std::string> words_;
};

inline constexpr const char* kDefaultDictionary = "/usr/share/dict/american-english";

/// Every problem of one level file, each "file: field: problem". Empty when the level is good.
std::vector<std::string> LintLevelFile(const std::string& path, int number, const Dictionary& dictionary);
/// The checks beyond the file format, on parsed data.
std::vector<std::string> LintLevel(const game::LevelData& level, const Dictionary& dictionary);

/// Where a runner that reaches the obstacle or end object at `frontZ` comes to rest: its forward ray of
/// 0.7 sees the face from there.
inline float RestingZ(float frontZ) { return frontZ - 0.7f; }

}  // namespace tools
