// What a player has done beyond the progress, as the stats file (stats.json) holds it: per level the
// best stars, the best time and the bonus words found; the same for the latest days' daily races and
// the streak of days on which the day's race was won; the last endless level won; the replays won
// after the last authored level; the chosen looks.
//
// The file is a JSON object with a "version" (kStatsVersion). A reader takes the members it knows,
// each checked against the bounds below (a file from anyone is hostile), and keeps every other member
// as it is when it writes, so an older game never drops what a newer one added. A new member is a
// field here, read with its bounds in ReadPlayerStats and written in WritePlayerStats; "version" only
// grows when a member's meaning changes.
//
//   {"version": 1,
//    "levels": {"3": {"stars": 2, "bestTime": 18.62, "bonusWords": ["ETA", "SOT"]}},
//    "days": {"2027-01-05": {"stars": 3, "bestTime": 21.4}},
//    "streak": {"last": "2027-01-05", "days": 6},
//    "endlessWon": 15,
//    "replaysWon": 4,
//    "looks": {"runner": "green", "boxes": "classic"}}
#pragma once

#include "game/core/LevelId.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

inline constexpr int kStatsVersion = 1;
inline constexpr const char* kStatsFileName = "stats.json";
inline constexpr int kMaxStars = 3;
/// Bounds of what a stats file may hold; a file past any of them is damaged.
inline constexpr size_t kMaxStatsBytes = 256 * 1024;
inline constexpr int kMaxStatsLevel = 1000000;   ///< level numbers 1 to this (authored and generated ones)
inline constexpr size_t kMaxStatsLevels = 1024;  ///< levels with stats
inline constexpr size_t kMaxBonusWords = 64;     ///< found bonus words per level
inline constexpr size_t kMaxStatsWordLength = 16;
inline constexpr double kMaxBestTimeSeconds = 24 * 3600;
inline constexpr size_t kMaxLookNameLength = 32;
/// The daily races whose stats are kept: the latest this many days; an older one is dropped.
inline constexpr size_t kMaxStatsDays = 60;

struct LevelStats {
    int stars = 0;                        ///< of the best won race, 0 to kMaxStars; 0: none won yet
    std::optional<double> bestTime;       ///< seconds from the first tap to the finish line, the fastest win
    std::vector<std::string> bonusWords;  ///< found, in the order found; capitals A to Z

    [[nodiscard]] bool operator==(const LevelStats&) const = default;
};

/// The names of the chosen looks; empty: the first (the game's own).
struct ChosenLooks {
    std::string runner;
    std::string boxes;

    [[nodiscard]] bool operator==(const ChosenLooks&) const = default;
};

/// The days in a row on which the day's own race was won, up to the last of them.
struct DayStreak {
    std::optional<int64_t> last;  ///< the last such day (days since 1970-01-01); none: never
    int32_t days = 0;             ///< 1 or more with `last`

    [[nodiscard]] bool operator==(const DayStreak&) const = default;
    /// The streak as it stands on `today`: none once a whole day has gone by without a win.
    [[nodiscard]] int32_t On(int64_t today) const { return last && today - *last <= 1 ? days : 0; }
    /// The streak after the day's race of `day` is won on `today`: only a day's own race counts.
    [[nodiscard]] DayStreak AfterWin(int64_t day, int64_t today) const;
};

struct PlayerStats {
    std::map<int, LevelStats> levels;    ///< by level number (authored and endless)
    std::map<int64_t, LevelStats> days;  ///< the daily races, by day: the latest kMaxStatsDays
    DayStreak streak;
    int32_t endlessWon = 0;  ///< the highest endless level won; 0: none
    int32_t replaysWon = 0;  ///< races won after the last authored level was won
    ChosenLooks looks;

    [[nodiscard]] bool operator==(const PlayerStats&) const = default;
    /// The level's stats; empty ones for a level not in the file.
    [[nodiscard]] const LevelStats& Level(int level) const;
    [[nodiscard]] const LevelStats& Level(const LevelId& level) const;
    /// The endless level to play next: the one after the highest won (the last one played again).
    [[nodiscard]] int NextEndless() const;
    /// The stars of levels 1 to `lastLevel` together.
    [[nodiscard]] int TotalStars(int lastLevel) const;
};

/// Whether `word` can be kept as a bonus word: 1 to kMaxStatsWordLength capitals A to Z.
[[nodiscard]] bool IsStatsWord(const std::string& word);

/// The stats a stats document holds; none when a member it knows is out of its bounds, with the
/// problem in `problem` ("levels: \"3\": stars: not a whole number from 0 to 3").
[[nodiscard]] std::optional<PlayerStats> ReadPlayerStats(const nlohmann::json& document, std::string& problem);
/// The problem ReadPlayerStats finds in `document`, empty when none: the stats store's validator.
[[nodiscard]] std::string PlayerStatsProblem(const nlohmann::json& document);
/// `document` (a stats document, or an empty object) with the members this game knows set from
/// `stats` and every other member kept. `stats` must be within the bounds above.
void WritePlayerStats(const PlayerStats& stats, nlohmann::json& document);

}  // namespace game
