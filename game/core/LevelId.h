// Which level a race is of: an authored level or an endless one by its number, or a day's race by its
// date. Records, kept runs, share links and stats name a level by it.
#pragma once

#include "game/core/Progress.h"

#include <cstdint>
#include <optional>
#include <string>

namespace game {

/// The first endless level, played once the authored ones are won.
inline constexpr int kFirstEndlessLevel = kAuthoredLevels + 1;
/// The highest endless level a game plays, records or reads from anyone.
inline constexpr int kLastEndlessLevel = 1000000;

struct LevelId {
    int number = 0;              ///< 1..12 authored, 13..kLastEndlessLevel endless; 0 for a day's race
    std::optional<int64_t> day;  ///< the day of a daily race (days since 1970-01-01)

    /// A level by its number (so a level number is a level's identity as it stands).
    constexpr LevelId(int n = 0) : number(n) {}
    constexpr LevelId(int n, std::optional<int64_t> d) : number(n), day(d) {}
    [[nodiscard]] static LevelId Daily(int64_t day) { return {0, day}; }
    [[nodiscard]] bool IsDaily() const { return day.has_value(); }
    /// A daily or an endless level: made by the generator, played apart from the stored progress.
    [[nodiscard]] bool IsGenerated() const { return day || number > kAuthoredLevels; }
    /// Names a level at all (a number of 1 or more, or a day).
    [[nodiscard]] bool IsLevel() const { return day || number >= 1; }
    [[nodiscard]] bool operator==(const LevelId&) const = default;
};

/// The scene that plays the level: "Level7", "Level13", "Daily2027-01-05".
[[nodiscard]] std::string LevelSceneName(const LevelId& id);
/// How messages name it: "Level 7", "the daily race of 2027-01-05".
[[nodiscard]] std::string LevelName(const LevelId& id);
/// How the menu's caption shows it: "LEVEL 7", "DAILY 2027-01-05".
[[nodiscard]] std::string LevelCaption(const LevelId& id);
/// Its file name in the kept runs' folder, without the extension: "Level7", "Daily-2027-01-05".
[[nodiscard]] std::string LevelFileStem(const LevelId& id);

}  // namespace game
