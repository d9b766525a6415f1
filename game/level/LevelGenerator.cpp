// A draft follows the authored levels' shape at its difficulty (the profile table below): the pad
// is the letters of one common word of the profile's length, shuffled until its ring of dots spells
// no listed word of five letters or more; the words are every common word the pad spells. The walls
// stand at fixed gaps with heights drawn from the profile's range, low enough that the words leave a
// higher stack for each; diamonds follow the start and every wall at rising heights. The level-end
// area alternates bonus tiles and walls three units long each, so that whichever wall or the end
// object stops a run, the tile before its face lies under the whole stretch where it comes to rest.
#include "game/level/LevelGenerator.h"

#include "engine/core/random.h"
#include "game/level/CameraData.h"
#include "game/level/LevelCheck.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace game {

namespace {

/// What a draft of one difficulty looks like; distances in whole units, speeds in hundredths.
struct Profile {
    int padLetters;
    int fewestWords, mostWords;  ///< listed words
    int walls;
    int lowestWall, highestWall;  ///< boxes a race wall takes
    int firstWall, wallGap;       ///< z of the first wall's face, and from one face to the next
    int finishAfterWall;          ///< from the last wall's face to the finish line
    int aiSpeed;                  ///< hundredths of a unit a second
    int endWalls;                 ///< in the level-end area
    int highestEndWall;
    int rampLetters;
};

// Levels 1 to 12 as they were authored: the pads grow, the walls grow taller and, from 9 on, fewer
// and farther apart, and the AI grows faster.
constexpr std::array<Profile, kHardestDifficulty> kProfiles = {{
    {4, 8, 14, 1, 2, 2, 16, 13, 10, 260, 2, 2, 3},
    {4, 8, 14, 2, 2, 3, 15, 13, 10, 380, 3, 2, 3},
    {4, 8, 14, 2, 2, 3, 15, 13, 10, 390, 2, 2, 3},
    {4, 8, 14, 3, 2, 3, 15, 13, 10, 380, 3, 2, 3},
    {5, 16, 40, 3, 3, 4, 15, 13, 10, 360, 3, 2, 4},
    {5, 16, 40, 3, 3, 4, 15, 13, 10, 385, 2, 3, 4},
    {6, 20, 45, 4, 3, 5, 15, 13, 10, 415, 2, 3, 4},
    {6, 20, 45, 4, 3, 5, 15, 13, 10, 430, 3, 3, 5},
    {6, 30, 65, 3, 5, 6, 18, 20, 5, 450, 3, 3, 5},
    {6, 40, 90, 3, 5, 6, 21, 25, 6, 430, 3, 3, 5},
    {7, 55, 110, 3, 6, 7, 21, 25, 6, 450, 4, 4, 5},
    {7, 55, 110, 3, 6, 7, 21, 25, 6, 440, 3, 4, 6},
}};

constexpr int kPlayerSpeed = 400;  ///< hundredths of a unit a second, as every authored level
constexpr int kAiLane = -3;        ///< the AI's track on the world x axis
constexpr int kTile = 3;           ///< length of a level-end bonus tile, and of the gap before a wall
constexpr int kDrafts = 64;        ///< drafts tried before the word list is judged too small
constexpr int kPadTries = 200;     ///< pad words tried in one draft
constexpr int kShuffles = 50;      ///< orders of the pad's letters tried for one pad

/// The words the ramp can spell at the level's end, by length (3 to 6 letters).
constexpr std::array<std::array<const char*, 6>, 4> kRampWords = {{
    {"YES", "WOW", "TOP", "ACE", "WIN", "ACES"},
    {"HERO", "STAR", "GOAL", "BEST", "COOL", "EPIC"},
    {"BRAVO", "SUPER", "CHAMP", "GLORY", "GREAT", "MAGIC"},
    {"WINNER", "HOORAY", "LEGEND", "HURRAH", "VICTOR", "WINNER"},
}};

/// The level as integers: distances in tenths of a unit, speeds in hundredths.
struct Draft {
    std::string pad;  ///< one letter a dot, in pad order
    std::vector<const ListedWord*> words, excluded;
    std::vector<std::pair<int, int>> walls;     ///< z, boxes
    std::vector<std::pair<int, int>> diamonds;  ///< z, y
    int finish = 0;
    std::vector<std::pair<int, int>> endWalls;  ///< z, boxes
    std::vector<int> bonus;                     ///< z of each tile, kTile long
    int end = 0;
    int aiSpeed = 0;
    std::string ramp;
};

/// A value of `scale` parts a unit as the authored files write it: "21.0" for tenths, "4.55" or "4"
/// for hundredths.
std::string Decimal(int value, int scale) {
    const int whole = value / scale, part = value % scale;
    char text[32];
    if (scale == 10)
        std::snprintf(text, sizeof text, "%d.%d", whole, part);
    else if (part == 0)
        std::snprintf(text, sizeof text, "%d", whole);
    else if (part % 10 == 0)
        std::snprintf(text, sizeof text, "%d.%d", whole, part / 10);
    else
        std::snprintf(text, sizeof text, "%d.%02d", whole, part);
    return text;
}

std::string Tenths(int tenths) { return Decimal(tenths, 10); }

std::string Joined(const std::vector<const ListedWord*>& words) {
    std::string out;
    for (const ListedWord* w : words) out += (out.empty() ? "" : ",") + w->text;
    return out;
}

/// Words by length, then alphabetically, as the authored levels list them.
void SortForLevel(std::vector<const ListedWord*>& words) {
    std::sort(words.begin(), words.end(), [](const ListedWord* a, const ListedWord* b) {
        return a->text.size() != b->text.size() ? a->text.size() < b->text.size() : a->text < b->text;
    });
}

/// The level file's text, in the authored files' layout.
std::string Write(const Draft& d) {
    std::string t = "{\n  \"words\": \"" + Joined(d.words) + "\",\n";
    if (!d.excluded.empty()) t += "  \"excluded\": \"" + Joined(d.excluded) + "\",\n";
    t += "  \"pad\": {\n    \"letters\": [\n";
    for (size_t i = 0; i < d.pad.size(); ++i)
        t += std::string("      \"") + d.pad[i] + "\"" + (i + 1 < d.pad.size() ? ",\n" : "\n");
    t += "    ]\n  },\n";
    const auto pairs = [&t](const char* name, const std::vector<std::pair<int, int>>& list, const char* second,
                            bool tenths, const std::string& indent) {
        t += indent + "\"" + name + "\": [\n";
        for (size_t i = 0; i < list.size(); ++i)
            t += indent + "  {\n" + indent + "    \"z\": " + Tenths(list[i].first) + ",\n" + indent + "    \"" +
                 second + "\": " + (tenths ? Tenths(list[i].second) : std::to_string(list[i].second)) + "\n" + indent +
                 "  }" + (i + 1 < list.size() ? ",\n" : "\n");
        t += indent + "]";
    };
    const auto track = [&](const char* name, int x, int speed) {
        t += std::string("  \"") + name + "\": {\n    \"x\": " + std::to_string(x) +
             ",\n    \"speed\": " + Decimal(speed, 100) + ",\n";
        pairs("obstacles", d.walls, "nbrboxes", false, "    ");
        t += ",\n";
        pairs("diamonds", d.diamonds, "y", true, "    ");
        t += ",\n    \"finish\": " + Tenths(d.finish) + ",\n    \"levelEnd\": {\n";
        pairs("obstacles", d.endWalls, "nbrboxes", false, "      ");
        t += ",\n      \"bonus\": [\n";
        for (size_t i = 0; i < d.bonus.size(); ++i)
            t += "        {\n          \"z\": " + Tenths(d.bonus[i]) +
                 ",\n          \"length\": " + std::to_string(kTile) + "\n        }" +
                 (i + 1 < d.bonus.size() ? ",\n" : "\n");
        t += "      ],\n      \"end\": " + Tenths(d.end) + "\n    }\n  },\n";
    };
    track("player", 0, kPlayerSpeed);
    track("ai", kAiLane, d.aiSpeed);
    t += "  \"ramp\": {\n    \"letters\": [\n";
    for (size_t i = 0; i < d.ramp.size(); ++i)
        t += std::string("      \"") + d.ramp[i] + "\"" + (i + 1 < d.ramp.size() ? ",\n" : "\n");
    t += "    ],\n    \"start\": [\n      2,\n      0.5,\n      " + Tenths(d.finish + 20) + "\n    ]\n  }\n}\n";
    return t;
}

/// Every word of `list` the pad counted as `pad` spells.
std::vector<const ListedWord*> Spelled(const std::vector<ListedWord>& list, const LetterCounts& pad) {
    const uint32_t bits = LetterBits(pad);
    std::vector<const ListedWord*> out;
    for (const ListedWord& w : list)
        if ((w.bits & ~bits) == 0 && Within(w.letters, pad)) out.push_back(&w);
    return out;
}

/// Picks the pad: a word of the profile's length whose letters spell as many words as it asks for,
/// in an order whose ring reads no listed word of kRingWordLetters letters or more. False when none came up.
bool DrawPad(const WordList& list, const Profile& p, engine::Random& random, Draft& d) {
    std::vector<const ListedWord*> roots;
    for (const ListedWord& w : list.words())
        if (static_cast<int>(w.text.size()) == p.padLetters) roots.push_back(&w);
    if (roots.empty()) return false;
    for (int tries = 0; tries < kPadTries; ++tries) {
        const ListedWord& root = *roots[static_cast<size_t>(random.Range(0, static_cast<int>(roots.size())))];
        std::vector<const ListedWord*> words = Spelled(list.words(), root.letters);
        const int n = static_cast<int>(words.size());
        if (n < p.fewestWords || n > p.mostWords) continue;
        std::vector<std::string> pad;
        for (const char c : root.text) pad.emplace_back(1, c);
        for (int shuffle = 0; shuffle < kShuffles; ++shuffle) {
            for (size_t i = pad.size() - 1; i > 0; --i)
                std::swap(pad[i], pad[static_cast<size_t>(random.Range(0, static_cast<int>(i) + 1))]);
            const bool givesAway = std::any_of(words.begin(), words.end(), [&](const ListedWord* w) {
                return w->text.size() >= kRingWordLetters && RingSpells(pad, w->text);
            });
            if (givesAway) continue;
            d.pad.clear();
            for (const std::string& l : pad) d.pad += l;
            SortForLevel(words);
            d.words = std::move(words);
            d.excluded = Spelled(list.excluded(), root.letters);
            SortForLevel(d.excluded);
            return true;
        }
    }
    return false;
}

/// Walls, diamonds and the finish line; false when the words cannot leave a higher stack for a wall.
bool DrawTrack(const Profile& p, engine::Random& random, Draft& d) {
    int letters = 0;
    for (const ListedWord* w : d.words) letters += static_cast<int>(w->text.size());
    const auto diamondsBefore = [&](int from, int to, int highest) {
        // Every second unit from two past `from` to four before `to`, some of them, climbing.
        int y = 0;
        for (int z = from + 2; z <= to - 4; z += 2) {
            if (random.Range(0, 3) == 0) continue;
            d.diamonds.push_back({z * 10, y * 10 + 5});
            y = std::min(y + random.Range(0, 2), highest);
        }
    };
    int face = p.firstWall, stacked = letters;
    diamondsBefore(2, face, 2);
    for (int i = 0; i < p.walls; ++i) {
        const int boxes = random.Range(p.lowestWall, p.highestWall + 1);
        if (stacked <= boxes) return false;
        stacked -= boxes;
        d.walls.push_back({face * 10, boxes});
        const int next = i + 1 < p.walls ? face + p.wallGap : face + p.finishAfterWall;
        diamondsBefore(face + 1, next + (i + 1 < p.walls ? 0 : 4), std::min(boxes, 3));
        face = next;
    }
    d.finish = face * 10;
    return true;
}

/// The level-end area after the finish line: a tile, then a wall and a tile by turns, the end object.
void DrawLevelEnd(const Profile& p, engine::Random& random, Draft& d) {
    int z = d.finish / 10 + kTile;
    for (int i = 0; i < p.endWalls; ++i) {
        d.bonus.push_back(z * 10);
        z += kTile;
        d.endWalls.push_back({z * 10, random.Range(1, p.highestEndWall + 1)});
        z += kTile;
    }
    d.bonus.push_back(z * 10);
    d.end = (z + kTile) * 10;
}

Draft DrawDraft(const WordList& list, const Profile& p, engine::Random& random) {
    Draft d;
    if (!DrawPad(list, p, random, d) || !DrawTrack(p, random, d)) return {};
    DrawLevelEnd(p, random, d);
    // The AI runs a little faster or slower than the profile's, in steps of five hundredths.
    d.aiSpeed = p.aiSpeed + 5 * random.Range(-2, 3);
    const auto& ramps = kRampWords[static_cast<size_t>(p.rampLetters - 3)];
    d.ramp = ramps[static_cast<size_t>(random.Range(0, static_cast<int>(ramps.size())))];
    return d;
}

}  // namespace

bool RingSpells(const std::vector<std::string>& pad, const std::string& word) {
    const size_t n = pad.size();
    if (word.size() > n || word.empty()) return false;
    for (size_t start = 0; start < n; ++start)
        for (const bool forward : {true, false}) {
            size_t k = 0;
            const auto dot = [&] { return forward ? (start + k) % n : (start + n - k) % n; };
            while (k < word.size() && pad[dot()].size() == 1 && pad[dot()][0] == word[k]) ++k;
            if (k == word.size()) return true;
        }
    return false;
}

GeneratedLevel GenerateLevel(const WordList& words, uint64_t seed, int difficulty, const std::string& file,
                             int number) {
    difficulty = std::clamp(difficulty, kEasiestDifficulty, kHardestDifficulty);
    const Profile& profile = kProfiles[static_cast<size_t>(difficulty - 1)];
    // One stream for every draft of the seed at this difficulty: the same seed at another
    // difficulty is another level.
    engine::Random random(seed * 31 + static_cast<uint64_t>(difficulty));
    for (int attempt = 0; attempt < kDrafts; ++attempt) {
        const Draft draft = DrawDraft(words, profile, random);
        if (draft.words.empty()) continue;
        GeneratedLevel out{Write(draft), {}, attempt};
        out.level = ParseLevel(out.text, file, number);
        out.level.textHash = LevelHash(out.text);
        if (CheckLevel(out.level).empty()) return out;
    }
    throw LevelFileError(file + ": no level of seed " + std::to_string(seed) + " passed the level check in " +
                         std::to_string(kDrafts) + " drafts (is the word list too small?)");
}

}  // namespace game
