// The store's document was checked whole when it was read and every change keeps it within the same
// bounds, so reading it back cannot fail. A change is made again on the file at the save, on what
// other games may have recorded since: each is worked out from the stats it is made on.
#include "game/core/Stats.h"

#include "engine/scene/runtime.h"
#include "engine/store/json_store.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {

engine::JsonStore* StatsStore() {
    const engine::Runtime* runtime = engine::Runtime::Current();
    return runtime ? runtime->stats() : nullptr;
}

PlayerStats StatsOf(const nlohmann::json& document) {
    std::string problem;
    return ReadPlayerStats(document, problem).value_or(PlayerStats{});
}

/// The stats of `level`, made when missing; none when it may not have any: a level number out of
/// bounds, or no room left in the file for another level (a day's race always has room: the file
/// keeps the latest days).
LevelStats* Kept(PlayerStats& stats, const LevelId& level) {
    if (level.day) return &stats.days[*level.day];
    const int n = level.number;
    if (n < 1 || n > kMaxStatsLevel || (!stats.levels.count(n) && stats.levels.size() >= kMaxStatsLevels))
        return nullptr;
    return &stats.levels[n];
}

}  // namespace

PlayerStats ReadStats() {
    const engine::JsonStore* store = StatsStore();
    return store ? StatsOf(store->document()) : PlayerStats{};
}

void ChangeStats(std::function<void(PlayerStats&)> change) {
    engine::JsonStore* store = StatsStore();
    if (!store) return;
    store->Make([change = std::move(change)](nlohmann::json& document) {
        PlayerStats stats = StatsOf(document);
        change(stats);
        WritePlayerStats(stats, document);
    });
}

void RecordWin(const LevelId& level, int stars, std::optional<double> seconds, bool afterLastLevel, int64_t today) {
    ChangeStats([=](PlayerStats& stats) {
        if (afterLastLevel && stats.replaysWon < std::numeric_limits<int32_t>::max()) ++stats.replaysWon;
        if (level.day) stats.streak = stats.streak.AfterWin(*level.day, today);
        if (!level.day && level.IsGenerated() && level.number <= kLastEndlessLevel)
            stats.endlessWon = std::max(stats.endlessWon, level.number);
        LevelStats* found = Kept(stats, level);
        if (!found) return;
        LevelStats& kept = *found;
        kept.stars = std::max(kept.stars, std::clamp(stars, 0, kMaxStars));
        if (seconds && *seconds > 0 && *seconds <= kMaxBestTimeSeconds && (!kept.bestTime || *seconds < *kept.bestTime))
            kept.bestTime = seconds;
    });
}

bool RecordBonusWord(const LevelId& level, const std::string& word) {
    const auto adds = [level, word](PlayerStats& stats) {
        LevelStats* kept = IsStatsWord(word) ? Kept(stats, level) : nullptr;
        if (!kept) return false;
        std::vector<std::string>& found = kept->bonusWords;
        if (found.size() >= kMaxBonusWords || std::find(found.begin(), found.end(), word) != found.end()) return false;
        found.push_back(word);
        return true;
    };
    PlayerStats now = ReadStats();
    if (!StatsStore() || !adds(now)) return false;
    ChangeStats([adds](PlayerStats& stats) { adds(stats); });
    return true;
}

std::vector<std::string> BonusWordsFound(const LevelId& level) { return ReadStats().Level(level).bonusWords; }

}  // namespace game
