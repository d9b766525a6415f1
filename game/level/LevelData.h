// A level as game-design data: words, pad, the two tracks, the level-end ramp.
//
// Distances are world units along the track (z, the runners' forward axis); heights are world y.
#pragma once

#include "engine/core/math.h"
#include "game/core/LevelId.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {

struct ObstacleData {
    float z = 0;       ///< front face of the obstacle
    int nbrboxes = 0;  ///< boxes a runner gives up to pass; also the obstacle's height in boxes
};

struct DiamondData {
    float z = 0;
    float y = 0.5f;  ///< centre height; above 0.5 only a stack that tall reaches it
};

struct BonusData {
    float z = 0;       ///< start of the tile
    float length = 2;  ///< along the track
};

/// The stretch after the finish line where the runner spends its remaining boxes.
struct LevelEndData {
    std::vector<ObstacleData> obstacles;
    std::vector<BonusData> bonus;
    float end = 0;  ///< z of the "FINISH" object's front face
};

struct TrackData {
    float x = 0;      ///< the track's lane on the world x axis
    float speed = 4;  ///< runner speed, units per second
    std::vector<ObstacleData> obstacles;
    std::vector<DiamondData> diamonds;
    float finish = 0;  ///< z of the finish line
    LevelEndData levelEnd;
};

struct PadData {
    std::vector<std::string> letters;  ///< one character each, as the dots show them
    /// Optional dot centres, as fractions (0..1) of the pad from its bottom left; empty = on a circle.
    std::vector<engine::Vec2> layout;
};

struct RampData {
    std::vector<std::string> letters;  ///< expected at each placeholder, first to last
    engine::Vec3 start;                ///< world position of the first placeholder
};

/// What a won race needs for its second and third stars; the first is the win itself.
struct StarsData {
    static constexpr int kDefaultMargin = 6;
    /// The second star: boxes (track units) the rival still had to run when the player crossed the
    /// finish line, as the win view's margin tells them.
    int margin = kDefaultMargin;
    /// The third star: diamonds taken in the race; without a value in the file, all of the player's track.
    int diamonds = 0;
};

struct LevelData {
    std::string file;            ///< where it was read from (for messages)
    int number = 0;              ///< the N of LevelN; 0 for a day's race
    std::optional<int64_t> day;  ///< the day of a daily race
    std::string words;           ///< the level's valid words, comma separated
    /// Words the pad spells that the level leaves out on purpose (offensive words, abbreviations), comma
    /// separated: refused as not in this level.
    std::string excluded;
    std::string
        otherWords;  ///< the other real words of three letters or more the pad spells, comma separated: bonus words
    PadData pad;
    TrackData player;
    TrackData ai;
    RampData ramp;
    StarsData stars;
    uint64_t textHash = 0;  ///< LevelHash of the file's text (0 for a level not read from a file)
    int framedStack = 0;    ///< the stack the race camera frames, from the camera data; 0: from the walls
    /// What the level check names that the game plays as written (see LevelProblem), as LoadLevelFile found it.
    std::vector<std::string> playedProblems;

    /// Which level it is, as records and stats name it.
    [[nodiscard]] LevelId id() const { return {number, day}; }
};

/// A level file that cannot be used; the message names the file, the field and the problem.
class LevelFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Parses level JSON text; `file` names it in messages. Throws LevelFileError.
LevelData ParseLevel(const std::string& text, const std::string& file, int number);
/// Parses the level file at `file`, which must be a regular file of sane size; its form only, not
/// CheckLevel's rules. Throws LevelFileError.
LevelData ReadLevelFile(const std::string& file, int number);
/// Where level `number`'s file is in the content directory: levels/Level<number>.json.
[[nodiscard]] std::string LevelFilePath(const std::string& contentDir, int number);
/// Reads the level file at `file` as the game plays it: a level that CheckLevel refuses throws
/// LevelFileError with the first refused problem, as the linter words it; the problems it plays
/// through are kept in playedProblems.
LevelData LoadLevelFile(const std::string& file, int number);
/// LoadLevelFile of level `number`'s file in the content directory, with its camera placement from
/// the camera data file beside it when that has one.
LevelData LoadLevel(const std::string& contentDir, int number);

}  // namespace game
