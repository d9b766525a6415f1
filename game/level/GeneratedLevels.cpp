// A day's seed and difficulty follow from its number alone, so every platform makes the same race.
#include "game/level/GeneratedLevels.h"

#include "game/core/LevelChoice.h"
#include "game/level/LevelGenerator.h"

#include "engine/core/text_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <string_view>

namespace game {

namespace {

/// Monday to Sunday: the week's races grow harder, as the week's puzzles of a newspaper do.
constexpr std::array<int, 7> kWeekdayDifficulty = {5, 6, 7, 8, 9, 10, 11};
/// The endless levels start three below Level 12's difficulty.
constexpr int kEndlessStart = kHardestDifficulty - 3;
/// Seeds of the two kinds never meet: a day's seed is 1 << 40 and more; a retry adds 1 << 48 a time.
constexpr uint64_t kDailySeedBase = uint64_t{1} << 40;
constexpr uint64_t kRetryStride = uint64_t{1} << 48;

}  // namespace

uint64_t DailySeed(int64_t day) { return kDailySeedBase + static_cast<uint64_t>(day); }

int DailyDifficulty(int64_t day) {
    // 1970-01-01 was a Thursday.
    const int64_t monday0 = ((day + 3) % 7 + 7) % 7;
    return kWeekdayDifficulty[static_cast<size_t>(monday0)];
}

std::string DailyFileName(int64_t day) { return "daily/" + DateOfDay(day) + ".json"; }

uint64_t RetrySeed(uint64_t seed, int retry) { return seed + kRetryStride * static_cast<uint64_t>(retry); }

std::map<int64_t, int> ReadVouchedDays(const std::string& path) {
    constexpr size_t kMaxBytes = 1 << 20;
    std::map<int64_t, int> days;
    std::string error;
    const auto text = engine::ReadTextFile(path, kMaxBytes, error);
    if (!text) return days;
    // Read line by line without a stream: the page's program carries no stream or locale code.
    for (size_t start = 0; start < text->size();) {
        const size_t end = std::min(text->find('\n', start), text->size());
        const std::string_view line = std::string_view(*text).substr(start, end - start);
        start = end + 1;
        if (line.size() < 12 || line[10] != ' ') continue;
        const auto day = DayNumber(line.substr(0, 10));
        const std::string_view retry = line.substr(11);
        int r = 0;
        const auto [stop, problem] = std::from_chars(retry.data(), retry.data() + retry.size(), r);
        if (!day || retry.size() > 2 || retry.front() == '-' || problem != std::errc() ||
            stop != retry.data() + retry.size())
            continue;
        if (r < kMostRetries) days[*day] = r;
    }
    return days;
}

bool WriteVouchedDays(const std::string& path, const std::map<int64_t, int>& days) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "# The daily races vouched for before they shipped: for each day, how many of its seeds the balance\n"
           "# bot found out of their bands before the one raced. Made by: spellrace-levelgen --ship-daily FROM DAYS\n"
           "# date retry\n";
    for (const auto& [day, retry] : days) out << DateOfDay(day) << ' ' << retry << '\n';
    out.close();
    return static_cast<bool>(out);
}

GeneratedLevel DailyLevel(const WordList& words, const std::map<int64_t, int>& vouched, int64_t day, int number) {
    const auto it = vouched.find(day);
    const int retry = it == vouched.end() ? 0 : it->second;
    GeneratedLevel made =
        GenerateLevel(words, RetrySeed(DailySeed(day), retry), DailyDifficulty(day), DailyFileName(day), number);
    made.level.day = day;
    return made;
}

uint64_t EndlessSeed(int number) { return static_cast<uint64_t>(number); }

int EndlessDifficulty(int number) {
    return std::clamp(kEndlessStart + (number - kFirstEndlessLevel), kEndlessStart, kHardestDifficulty);
}

GeneratedLevel EndlessLevel(const WordList& words, int number) {
    return GenerateLevel(words, EndlessSeed(number), EndlessDifficulty(number), LevelSceneName(number), number);
}

int PaceLevel(const LevelId& id) {
    if (id.day) return DailyDifficulty(*id.day);
    return id.IsGenerated() ? EndlessDifficulty(id.number) : id.number;
}

}  // namespace game
