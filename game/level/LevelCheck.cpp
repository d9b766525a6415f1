// The checks reason about a level the way the runner plays it: a stack of c boxes passes an obstacle
// that takes n only when c > n, leaving c − n; it comes to rest 0.7 before the first obstacle it cannot
// pass, or before the end object (its last step may carry it up to 0.1 nearer), and wins only if a
// bonus tile lies under that whole stretch. So every count a runner can have at the finish line must
// end on a tile, and every obstacle before the finish must be passable with the letters the runner can
// stack: the player only from the words the pad spells, the AI from every word; a word listed twice is
// used once. Those rules keep a race from never ending, and the game refuses a level that breaks one.
// The words themselves are the author's: an empty, short, repeated or unspellable word and a small
// letter on the pad are played as written and named for the author only.
#include "game/level/LevelCheck.h"

#include "game/core/Letters.h"
#include "game/level/CameraData.h"

#include "engine/core/log.h"
#include "game/core/LevelManager.h"
#include "game/level/PadGeometry.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <set>
#include <string_view>

namespace game {

namespace {

/// A runner starts at z 0 and its box reaches half a unit ahead: a finish line nearer than this
/// would touch it before the race begins, and the race would never end.
constexpr int kFinishClearOfStart = 1;  // world units

/// The problems found so far, each marked refused or played.
class Problems {
public:
    /// A problem that keeps the game from loading the level.
    void Refuse(std::string text) { out_.push_back({std::move(text), true}); }
    /// A problem the game plays through.
    void Note(std::string text) { out_.push_back({std::move(text), false}); }
    [[nodiscard]] std::vector<LevelProblem> Take() { return std::move(out_); }

private:
    std::vector<LevelProblem> out_;
};

/// Whether one bonus tile lies under every spot from `rest` to `farthest`, where a run comes to rest.
bool OnBonus(const LevelEndData& end, float rest, float farthest) {
    return std::any_of(end.bonus.begin(), end.bonus.end(),
                       [&](const BonusData& b) { return b.z <= rest && farthest <= b.z + b.length; });
}

/// The letters each runner can stack from the level's words, each word counted once.
struct WordLetters {
    int player = 0;  ///< from the words the pad spells
    int ai = 0;      ///< from every word: the AI types without the pad
};

WordLetters CheckWords(const LevelData& level, Problems& out) {
    std::vector<std::string> words;
    LevelManager::SplitWords(level.words, words);
    std::set<std::string> seen;
    WordLetters letters;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        // Named only for a problem: most words have none.
        const auto field = [&] { return level.file + ": words[" + std::to_string(i) + "] \"" + w + "\": "; };
        if (w.empty()) {
            out.Note(field() + "empty word (two commas in a row, or one at an end)");
            continue;
        }
        int count = 0;
        for (size_t at = 0; at < w.size(); at = LetterEnd(w, at)) ++count;
        const bool spelled = Spellable(level.pad.letters, w);
        if (count < 2) out.Note(field() + "a word needs two letters or more");
        if (!std::all_of(w.begin(), w.end(), [](unsigned char c) { return std::isupper(c); }))
            out.Note(field() + "expected capital letters only (a blank or a small letter is matched as it is)");
        if (!spelled) out.Note(field() + "cannot be spelled from the pad (each dot once)");
        if (!seen.insert(w).second) {
            out.Note(field() + "appears twice");
            continue;
        }
        letters.ai += count;
        if (spelled) letters.player += count;
    }
    if (letters.player == 0)
        out.Refuse(level.file + ": words: the pad spells none of them (the runner could never set off)");
    return letters;
}

void CheckPad(const LevelData& level, Problems& out) {
    const PadData& pad = level.pad;
    for (size_t i = 0; i < pad.letters.size(); ++i) {
        const std::string& l = pad.letters[i];
        if (l.size() != 1 || !std::isupper(static_cast<unsigned char>(l[0])))
            out.Note(level.file + ": pad.letters[" + std::to_string(i) + "]: expected one capital letter, got \"" + l +
                     "\"");
    }
    // Where two round dots overlap, a finger there takes only one of them.
    if (pad.layout.empty()) return;  // the circle keeps its dots apart
    const std::vector<engine::Vec2> centres = DotCentres(pad);
    const float size = DotSize(centres.size());
    for (size_t j = 1; j < centres.size(); ++j)
        for (size_t i = 0; i < j; ++i)
            if ((centres[i] - centres[j]).Length() < size)
                out.Refuse(level.file + ": pad.layout[" + std::to_string(j) + "]: the dot of \"" + pad.letters[j] +
                           "\" overlaps the dot of \"" + pad.letters[i] + "\" at pad.layout[" + std::to_string(i) +
                           "]");
    // The shuffle button takes its corner whichever hand the pad is laid out for.
    for (size_t i = 0; i < centres.size(); ++i)
        for (const bool leftHanded : {false, true})
            if ((centres[i] - ShuffleButtonCentre(leftHanded)).Length() < (size + kShuffleButtonSize) * 0.5f) {
                out.Refuse(level.file + ": pad.layout[" + std::to_string(i) + "]: the dot of \"" + pad.letters[i] +
                           "\" overlaps the shuffle button in the pad's lower " + (leftHanded ? "left" : "right") +
                           " corner");
                break;
            }
}

void CheckRampKeys(const LevelData& level, Problems& out) {
    for (size_t i = 0; i < level.ramp.letters.size(); ++i) {
        const std::string& l = level.ramp.letters[i];
        if (l.size() != 1 || l[0] < 'A' || l[0] > 'Z')
            out.Refuse(level.file + ": ramp.letters[" + std::to_string(i) + "]: \"" + l +
                       "\" is no key a player can type (one of A to Z)");
    }
}

/// `letters`: what the track's runner can stack from the words.
void CheckTrack(const LevelData& level, const TrackData& track, const std::string& name, int letters, Problems& out) {
    const std::string where = level.file + ": " + name;
    if (track.finish < kFinishClearOfStart)
        out.Refuse(where + ".finish: the finish line must lie ahead of the runner's start, at z " +
                   std::to_string(kFinishClearOfStart) + " or beyond");
    auto obstacles = track.obstacles;
    std::sort(obstacles.begin(), obstacles.end(), [](const auto& a, const auto& b) { return a.z < b.z; });
    int available = letters;
    for (const auto& o : obstacles) {
        if (o.z >= track.finish)
            out.Refuse(where + ".obstacles: an obstacle at z " + std::to_string(o.z) + " lies beyond the finish line");
        if (available <= o.nbrboxes)
            out.Refuse(where + ".obstacles: the obstacle at z " + std::to_string(o.z) + " takes " +
                       std::to_string(o.nbrboxes) + " boxes but the words leave at most " + std::to_string(available) +
                       " for it (a stack must be higher)");
        available -= o.nbrboxes;
    }
    auto ends = track.levelEnd.obstacles;
    std::sort(ends.begin(), ends.end(), [](const auto& a, const auto& b) { return a.z < b.z; });
    for (const auto& o : ends)
        if (o.z <= track.finish || o.z >= track.levelEnd.end)
            out.Refuse(where + ".levelEnd.obstacles: the obstacle at z " + std::to_string(o.z) +
                       " must lie between the finish line and the end");
    // Every count a runner can carry over the finish line, and with the ramp's letters, whose keys
    // reach the stack too.
    const int most = std::max(available, 0) + static_cast<int>(level.ramp.letters.size());
    for (int c = 0; c <= most; ++c) {
        int left = c;
        float face = track.levelEnd.end;
        for (const auto& o : ends) {
            if (left <= o.nbrboxes) {
                face = o.z;
                break;
            }
            left -= o.nbrboxes;
        }
        const float rest = RestingZ(face), farthest = FarthestRestZ(face);
        if (rest <= track.finish) {
            out.Refuse(where + ".levelEnd: a run with " + std::to_string(c) +
                       " boxes would stop before the finish line");
        } else if (!OnBonus(track.levelEnd, rest, farthest)) {
            out.Refuse(where + ".levelEnd.bonus: a run with " + std::to_string(c) + " boxes comes to rest at z " +
                       std::to_string(rest) + " to " + std::to_string(farthest) + ", which no bonus tile covers");
        }
    }
}

/// Stars no race can earn: the game plays the level, and its map never fills.
void CheckStars(const LevelData& level, Problems& out) {
    const int diamonds = static_cast<int>(level.player.diamonds.size());
    if (level.stars.diamonds > diamonds)
        out.Note(level.file + ": stars.diamonds: " + std::to_string(level.stars.diamonds) +
                 " diamonds, but the player's track has " + std::to_string(diamonds) +
                 " (the third star could never be earned)");
    // The rival starts at z 0: the most it can still have to run is its whole track.
    const long rivalTrack = std::lround(level.ai.finish);
    if (level.stars.margin > rivalTrack)
        out.Note(level.file + ": stars.margin: " + std::to_string(level.stars.margin) +
                 " boxes, but the rival's whole track is " + std::to_string(rivalTrack) +
                 " (the second star could never be earned)");
}

}  // namespace

bool Spellable(const std::vector<std::string>& pad, const std::string& word) {
    // Each letter takes the first dot of its letter not taken yet, so the word is spelled exactly
    // when the pad holds its letters, as many times as it has them. A pad has a handful of dots:
    // their marks stay on the stack.
    constexpr size_t kOnStack = 32;
    std::array<char, kOnStack> few{};
    std::vector<char> many;
    char* taken = few.data();
    if (pad.size() > kOnStack) {
        many.assign(pad.size(), 0);
        taken = many.data();
    }
    for (size_t at = 0, end = 0; at < word.size(); at = end) {
        end = LetterEnd(word, at);
        const std::string_view letter(word.data() + at, end - at);
        size_t dot = 0;
        while (dot < pad.size() && (taken[dot] || pad[dot] != letter)) ++dot;
        if (dot == pad.size()) return false;
        taken[dot] = 1;
    }
    return true;
}

std::vector<LevelProblem> CheckLevel(const LevelData& level) {
    Problems out;
    const WordLetters letters = CheckWords(level, out);
    CheckPad(level, out);
    CheckRampKeys(level, out);
    CheckTrack(level, level.player, "player", letters.player, out);
    CheckTrack(level, level.ai, "ai", letters.ai, out);
    CheckStars(level, out);
    return out.Take();
}

LevelData LoadLevelFile(const std::string& file, int number) {
    LevelData level = ReadLevelFile(file, number);
    for (LevelProblem& p : CheckLevel(level)) {
        if (p.refused) throw LevelFileError(p.text);
        level.playedProblems.push_back(std::move(p.text));
    }
    return level;
}

void WarnOfPlayedProblems(const std::vector<LevelData>& levels) {
    for (const LevelData& level : levels) {
        const size_t n = level.playedProblems.size();
        if (n == 0) continue;
        engine::LogWarning(level.playedProblems.front() + "; played as written" +
                           (n > 1 ? ", and the level linter names " + std::to_string(n - 1) + " more" : std::string()));
    }
}

LevelData LoadLevel(const std::string& contentDir, int number) {
    LevelData level = LoadLevelFile(LevelFilePath(contentDir, number), number);
    const auto placements = ReadCameraData(contentDir + "/" + kCameraDataFile);
    if (const auto it = placements.find(number); it != placements.end()) level.framedStack = it->second.stack;
    return level;
}

}  // namespace game
