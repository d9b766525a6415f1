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

/// Whether `level` may have stats of its own: a level number in bounds, with room in the file for it.
bool Keeps(const PlayerStats& stats, int level) {
    return level >= 1 && level <= kMaxStatsLevel && (stats.levels.count(level) || stats.levels.size() < kMaxStatsLevels);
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

void RecordWin(int level, int stars, std::optional<double> seconds, bool afterLastLevel) {
    ChangeStats([=](PlayerStats& stats) {
        if (afterLastLevel && stats.replaysWon < std::numeric_limits<int32_t>::max()) ++stats.replaysWon;
        if (!Keeps(stats, level)) return;
        LevelStats& kept = stats.levels[level];
        kept.stars = std::max(kept.stars, std::clamp(stars, 0, kMaxStars));
        if (seconds && *seconds > 0 && *seconds <= kMaxBestTimeSeconds && (!kept.bestTime || *seconds < *kept.bestTime))
            kept.bestTime = seconds;
    });
}

bool RecordBonusWord(int level, const std::string& word) {
    const auto adds = [level, word](PlayerStats& stats) {
        if (!IsStatsWord(word) || !Keeps(stats, level)) return false;
        std::vector<std::string>& found = stats.levels[level].bonusWords;
        if (found.size() >= kMaxBonusWords || std::find(found.begin(), found.end(), word) != found.end()) return false;
        found.push_back(word);
        return true;
    };
    PlayerStats now = ReadStats();
    if (!StatsStore() || !adds(now)) return false;
    ChangeStats([adds](PlayerStats& stats) { adds(stats); });
    return true;
}

std::vector<std::string> BonusWordsFound(int level) { return ReadStats().Level(level).bonusWords; }

}  // namespace game
