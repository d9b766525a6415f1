// The linter reasons about a level the way the runner plays it: a stack of c boxes passes an obstacle
// that takes n only when c > n, leaving c − n; it comes to rest 0.7 before the first obstacle it cannot
// pass, or before the end object, and wins only if a bonus tile lies under that spot. So every count a
// runner can have at the finish line must end on a tile, and every obstacle before the finish must be
// passable with the letters the level's words hold.
#include "tools/lint/LevelLint.h"

#include "tools/lint/WordLint.h"

#include "game/core/LevelManager.h"
#include "game/input/PadDots.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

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

bool Spellable(const std::vector<std::string>& pad, const std::string& word) {
    std::map<std::string, int> left;
    for (const auto& l : pad) ++left[l];
    for (const auto& l : game::SplitLetters(word))
        if (--left[l] < 0) return false;
    return true;
}

bool OnBonus(const game::LevelEndData& end, float z) {
    // The whole last frame's step must lie on the tile; half a unit covers any sane speed at 60 fps.
    return std::any_of(end.bonus.begin(), end.bonus.end(), [z](const game::BonusData& b) { return b.z <= z - 0.5f && z <= b.z + b.length; });
}

void LintTrack(const game::LevelData& level, const game::TrackData& track, const std::string& name, int letters,
               std::vector<std::string>& out) {
    const std::string where = level.file + ": " + name;
    auto obstacles = track.obstacles;
    std::sort(obstacles.begin(), obstacles.end(), [](const auto& a, const auto& b) { return a.z < b.z; });
    int available = letters;
    for (size_t i = 0; i < obstacles.size(); ++i) {
        const auto& o = obstacles[i];
        if (o.z >= track.finish) out.push_back(where + ".obstacles: an obstacle at z " + std::to_string(o.z) + " lies beyond the finish line");
        if (available <= o.nbrboxes)
            out.push_back(where + ".obstacles: the obstacle at z " + std::to_string(o.z) + " takes " + std::to_string(o.nbrboxes) +
                          " boxes but the words leave at most " + std::to_string(available) + " for it (a stack must be higher)");
        available -= o.nbrboxes;
    }
    auto ends = track.levelEnd.obstacles;
    std::sort(ends.begin(), ends.end(), [](const auto& a, const auto& b) { return a.z < b.z; });
    for (const auto& o : ends)
        if (o.z <= track.finish || o.z >= track.levelEnd.end)
            out.push_back(where + ".levelEnd.obstacles: the obstacle at z " + std::to_string(o.z) + " must lie between the finish line and the end");
    // Every count a runner can carry over the finish line, and with the ramp's letters, whose keys
    // reach the stack too.
    const int most = std::max(available, 0) + static_cast<int>(level.ramp.letters.size());
    for (int c = 0; c <= most; ++c) {
        int left = c;
        float rest = RestingZ(track.levelEnd.end);
        for (const auto& o : ends) {
            if (left <= o.nbrboxes) {
                rest = RestingZ(o.z);
                break;
            }
            left -= o.nbrboxes;
        }
        if (rest <= track.finish) {
            out.push_back(where + ".levelEnd: a run with " + std::to_string(c) + " boxes would stop before the finish line");
        } else if (!OnBonus(track.levelEnd, rest)) {
            out.push_back(where + ".levelEnd.bonus: a run with " + std::to_string(c) + " boxes comes to rest at z " + std::to_string(rest) +
                          ", which is on no bonus tile");
        }
    }
}

}  // namespace

std::vector<std::string> LintLevel(const game::LevelData& level, const WordLists& lists) {
    std::vector<std::string> out;
    std::vector<std::string> words;
    game::LevelManager::SplitWords(level.words, words);
    std::set<std::string> seen;
    int letters = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        const std::string field = level.file + ": words[" + std::to_string(i) + "] \"" + w + "\": ";
        if (w.empty()) {
            out.push_back(field + "empty word (two commas in a row, or one at an end)");
            continue;
        }
        if (game::SplitLetters(w).size() < 2) out.push_back(field + "a word needs two letters or more");
        if (!Spellable(level.pad.letters, w)) out.push_back(field + "cannot be spelled from the pad (each dot once)");
        if (!lists.all.empty() && !lists.all.Contains(Lower(w))) out.push_back(field + "not in the dictionary");
        if (!seen.insert(w).second) out.push_back(field + "appears twice");
        letters += static_cast<int>(game::SplitLetters(w).size());
    }
    for (size_t i = 0; i < level.pad.letters.size(); ++i) {
        const std::string& l = level.pad.letters[i];
        if (l.size() != 1 || !std::isupper(static_cast<unsigned char>(l[0])))
            out.push_back(level.file + ": pad.letters[" + std::to_string(i) + "]: expected one capital letter, got \"" + l + "\"");
    }
    LintWordLists(level, lists, out);
    LintRampWord(level, lists.all, out);
    LintTrack(level, level.player, "player", letters, out);
    LintTrack(level, level.ai, "ai", letters, out);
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
