// The checks reason about a level the way the runner plays it: a stack of c boxes passes an obstacle
// that takes n only when c > n, leaving c − n; it comes to rest 0.7 before the first obstacle it cannot
// pass, or before the end object, and wins only if a bonus tile lies under that spot. So every count a
// runner can have at the finish line must end on a tile, and every obstacle before the finish must be
// passable with the letters the level's words hold. The pad must spell every word, each dot once, and
// show each dot where the finger can reach it alone. The game loads its levels through this check.
#include "game/level/LevelCheck.h"

#include "game/level/CameraData.h"

#include "game/core/LevelManager.h"
#include "game/input/PadDots.h"
#include "game/input/PadGeometry.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace game {

namespace {

/// A runner starts at z 0 and its box reaches half a unit ahead: a finish line nearer than this
/// would touch it before the race begins, and the race would never end.
constexpr int kFinishClearOfStart = 1;  // world units

bool OnBonus(const LevelEndData& end, float z) {
    // The whole last frame's step must lie on the tile; half a unit covers any sane speed at 60 fps.
    return std::any_of(end.bonus.begin(), end.bonus.end(), [z](const BonusData& b) { return b.z <= z - 0.5f && z <= b.z + b.length; });
}

/// Returns the letters the words hold in all.
int CheckWords(const LevelData& level, std::vector<std::string>& out) {
    std::vector<std::string> words;
    LevelManager::SplitWords(level.words, words);
    std::set<std::string> seen;
    int letters = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        const std::string field = level.file + ": words[" + std::to_string(i) + "] \"" + w + "\": ";
        if (w.empty()) {
            out.push_back(field + "empty word (two commas in a row, or one at an end)");
            continue;
        }
        if (SplitLetters(w).size() < 2) out.push_back(field + "a word needs two letters or more");
        if (!Spellable(level.pad.letters, w)) out.push_back(field + "cannot be spelled from the pad (each dot once)");
        if (!seen.insert(w).second) out.push_back(field + "appears twice");
        letters += static_cast<int>(SplitLetters(w).size());
    }
    return letters;
}

void CheckPad(const LevelData& level, std::vector<std::string>& out) {
    const PadData& pad = level.pad;
    for (size_t i = 0; i < pad.letters.size(); ++i) {
        const std::string& l = pad.letters[i];
        if (l.size() != 1 || !std::isupper(static_cast<unsigned char>(l[0])))
            out.push_back(level.file + ": pad.letters[" + std::to_string(i) + "]: expected one capital letter, got \"" + l + "\"");
    }
    // Where two round dots overlap, a finger there takes only one of them.
    if (pad.layout.empty()) return;  // the circle keeps its dots apart
    const std::vector<engine::Vec2> centres = DotCentres(pad);
    const float size = DotSize(centres.size());
    for (size_t j = 1; j < centres.size(); ++j)
        for (size_t i = 0; i < j; ++i)
            if ((centres[i] - centres[j]).Length() < size)
                out.push_back(level.file + ": pad.layout[" + std::to_string(j) + "]: the dot of \"" + pad.letters[j] +
                              "\" overlaps the dot of \"" + pad.letters[i] + "\" at pad.layout[" + std::to_string(i) + "]");
}

void CheckRampKeys(const LevelData& level, std::vector<std::string>& out) {
    for (size_t i = 0; i < level.ramp.letters.size(); ++i) {
        const std::string& l = level.ramp.letters[i];
        if (l.size() != 1 || l[0] < 'A' || l[0] > 'Z')
            out.push_back(level.file + ": ramp.letters[" + std::to_string(i) + "]: \"" + l +
                          "\" is no key a player can type (one of A to Z)");
    }
}

void CheckTrack(const LevelData& level, const TrackData& track, const std::string& name, int letters, std::vector<std::string>& out) {
    const std::string where = level.file + ": " + name;
    if (track.finish < kFinishClearOfStart)
        out.push_back(where + ".finish: the finish line must lie ahead of the runner's start, at z " +
                      std::to_string(kFinishClearOfStart) + " or beyond");
    auto obstacles = track.obstacles;
    std::sort(obstacles.begin(), obstacles.end(), [](const auto& a, const auto& b) { return a.z < b.z; });
    int available = letters;
    for (const auto& o : obstacles) {
        if (o.z >= track.finish)
            out.push_back(where + ".obstacles: an obstacle at z " + std::to_string(o.z) + " lies beyond the finish line");
        if (available <= o.nbrboxes)
            out.push_back(where + ".obstacles: the obstacle at z " + std::to_string(o.z) + " takes " + std::to_string(o.nbrboxes) +
                          " boxes but the words leave at most " + std::to_string(available) + " for it (a stack must be higher)");
        available -= o.nbrboxes;
    }
    auto ends = track.levelEnd.obstacles;
    std::sort(ends.begin(), ends.end(), [](const auto& a, const auto& b) { return a.z < b.z; });
    for (const auto& o : ends)
        if (o.z <= track.finish || o.z >= track.levelEnd.end)
            out.push_back(where + ".levelEnd.obstacles: the obstacle at z " + std::to_string(o.z) +
                          " must lie between the finish line and the end");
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

bool Spellable(const std::vector<std::string>& pad, const std::string& word) {
    std::map<std::string, int> left;
    for (const auto& l : pad) ++left[l];
    for (const auto& l : SplitLetters(word))
        if (--left[l] < 0) return false;
    return true;
}

std::vector<std::string> CheckLevel(const LevelData& level) {
    std::vector<std::string> out;
    const int letters = CheckWords(level, out);
    CheckPad(level, out);
    CheckRampKeys(level, out);
    CheckTrack(level, level.player, "player", letters, out);
    CheckTrack(level, level.ai, "ai", letters, out);
    return out;
}

LevelData LoadLevelFile(const std::string& file, int number) {
    LevelData level = ReadLevelFile(file, number);
    const std::vector<std::string> problems = CheckLevel(level);
    if (!problems.empty()) throw LevelFileError(problems.front());
    return level;
}

LevelData LoadLevel(const std::string& contentDir, int number) {
    LevelData level = LoadLevelFile(LevelFilePath(contentDir, number), number);
    const auto placements = ReadCameraData(contentDir + "/" + kCameraDataFile);
    if (const auto it = placements.find(number); it != placements.end()) level.framedStack = it->second.stack;
    return level;
}

}  // namespace game
