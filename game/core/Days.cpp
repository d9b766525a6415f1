// Dates are counted with integer arithmetic only (the proleptic Gregorian calendar), so no platform's
// time library decides which day a date is.
#include "game/core/Days.h"

#include <array>
#include <cstdio>
#include <ctime>

namespace game {

namespace {

constexpr int kFirstYear = 2000, kLastYear = 9999;

// Years are counted from March, so January and February belong to the year before and a leap day
// falls at the year's end. For 2000-03-01, era is 5 and doe is 0, giving 5 * 146097 - 719468 =
// 11017.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

bool LeapYear(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

}  // namespace

// Only the exact ten-character form passes; a sign, a space or a missing zero gives nullopt.
std::optional<int64_t> DayNumber(std::string_view date) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
    int64_t fields[3] = {0, 0, 0};
    const size_t from[3] = {0, 5, 8}, length[3] = {4, 2, 2};
    for (int f = 0; f < 3; ++f)
        for (size_t i = from[f]; i < from[f] + length[f]; ++i) {
            if (date[i] < '0' || date[i] > '9') return std::nullopt;
            fields[f] = fields[f] * 10 + (date[i] - '0');
        }
    const int64_t y = fields[0], m = fields[1], d = fields[2];
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be checked before it indexes kDays.
    if (y < kFirstYear || y > kLastYear || m < 1 || m > 12) return std::nullopt;
    const int64_t days = kDays[static_cast<size_t>(m - 1)] + (m == 2 && LeapYear(y));
    if (d < 1 || d > days) return std::nullopt;
    return DaysFromCivil(y, static_cast<int>(m), static_cast<int>(d));
}

// Inverts DaysFromCivil: day 11017 gives era 5 and doe 0, hence 2000-03-01.
std::string DateOfDay(int64_t day) {
    const int64_t z = day + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. On an era's last day, 146096, the final term
    // keeps the result at 399 instead of 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yoe + era * 400 + (m <= 2);
    char text[80];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", static_cast<long long>(y), static_cast<long long>(m),
                  static_cast<long long>(d));
    return text;
}

int64_t TodayUtc() {
    const auto now = static_cast<int64_t>(std::time(nullptr));
    // Division truncates toward zero, so negative times are shifted to round down: -1 gives day
    // -1, not 0.
    return now >= 0 ? now / 86400 : (now - 86399) / 86400;
}

}  // namespace game
