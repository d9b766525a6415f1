// Days of the daily race: UTC calendar dates, "YYYY-MM-DD", counted as days since 1970-01-01, so every
// player on every platform names the same day the same way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The days a daily race may name: from 2000-01-01 to 9999-12-31.
[[nodiscard]] std::optional<int64_t> DayNumber(std::string_view date);
/// The date of `day` (days since 1970-01-01) as "YYYY-MM-DD".
[[nodiscard]] std::string DateOfDay(int64_t day);
/// Today, by the UTC clock.
[[nodiscard]] int64_t TodayUtc();

}  // namespace game
