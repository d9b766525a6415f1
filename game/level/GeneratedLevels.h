// Which generated level a day's race and an endless level are: their seeds, difficulties and names.
//
// A day is a UTC calendar date, "YYYY-MM-DD", counted as days since 1970-01-01, so every player on
// every platform races the same level on the same date.
#pragma once

#include "game/core/Days.h"
#include "game/level/LevelData.h"
#include "game/level/LevelGenerator.h"
#include "game/level/WordList.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The seed and difficulty of the day's race: easiest on Mondays, hardest on Sundays.
[[nodiscard]] uint64_t DailySeed(int64_t day);
[[nodiscard]] int DailyDifficulty(int64_t day);
/// The name a day's level goes by in messages and records: "daily/2027-01-05.json".
[[nodiscard]] std::string DailyFileName(int64_t day);

/// The seed tried in place of `seed` after `retry` seeds of it missed their bands (retry 0: `seed`).
/// The seeds of one level never meet another level's.
[[nodiscard]] uint64_t RetrySeed(uint64_t seed, int retry);

/// The most seeds of one level that may be given up before the one played.
inline constexpr int kMostRetries = 16;

/// The days whose races were vouched for before they shipped, in the content folder: each line
/// "YYYY-MM-DD retry", the seeds of the day given up (out of their bands) before the one raced.
inline constexpr const char* kVouchedDaysFile = "daily/Vouched.txt";
/// The retries of the vouched days file at `path`, by day; none when it is missing. A line that
/// does not read as a date and a retry of 0 to kMostRetries - 1 is skipped, and the file is read
/// only up to 1 MiB.
[[nodiscard]] std::map<int64_t, int> ReadVouchedDays(const std::string& path);
/// Writes `days` to `path` with a header that says where they come from; false on failure.
[[nodiscard]] bool WriteVouchedDays(const std::string& path, const std::map<int64_t, int>& days);

/// The day's race: its level generated from the day's seed, after the retries `vouched` holds for
/// the day (none for a day not vouched for), named by DailyFileName and numbered `number`; its level
/// names the day.
GeneratedLevel DailyLevel(const WordList& words, const std::map<int64_t, int>& vouched, int64_t day, int number = 0);

/// Endless level `number` (kFirstEndlessLevel on): its seed, and a difficulty that grows to Level
/// 12's over the first few and stays there.
[[nodiscard]] uint64_t EndlessSeed(int number);
[[nodiscard]] int EndlessDifficulty(int number);
/// Endless level `number` as the game plays it.
GeneratedLevel EndlessLevel(const WordList& words, int number);

/// The stored level number a generated level is raced at (the AI's pace follows it): its difficulty,
/// the level number whose band it was made for.
[[nodiscard]] int PaceLevel(const LevelId& id);

}  // namespace game
