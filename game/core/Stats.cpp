// The store's document was checked whole when it was read and every write is checked against the same
// bounds, so reading it back cannot fail.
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

/// Whether `level` may have stats of its own: a level number in bounds, with room in the file for it.
bool Keeps(const PlayerStats& stats, int level) {
    return level >= 1 && level <= kMaxStatsLevel && (stats.levels.count(level) || stats.levels.size() < kMaxStatsLevels);
}

}  // namespace

PlayerStats ReadStats() {
    const engine::JsonStore* store = StatsStore();
    std::string problem;
    return store ? ReadPlayerStats(store->document(), problem).value_or(PlayerStats{}) : PlayerStats{};
}

void WriteStats(const PlayerStats& stats) {
    engine::JsonStore* store = StatsStore();
    if (!store) return;
    nlohmann::json document = store->document();
    WritePlayerStats(stats, document);
    store->Set(std::move(document));
}

void RecordWin(int level, int stars, std::optional<double> seconds, bool afterLastLevel) {
    PlayerStats stats = ReadStats();
    if (afterLastLevel && stats.replaysWon < std::numeric_limits<int32_t>::max()) ++stats.replaysWon;
    if (Keeps(stats, level)) {
        LevelStats& kept = stats.levels[level];
        kept.stars = std::max(kept.stars, std::clamp(stars, 0, kMaxStars));
        if (seconds && *seconds > 0 && *seconds <= kMaxBestTimeSeconds && (!kept.bestTime || *seconds < *kept.bestTime))
            kept.bestTime = seconds;
    }
    WriteStats(stats);
}

bool RecordBonusWord(int level, const std::string& word) {
    PlayerStats stats = ReadStats();
    if (!StatsStore() || !IsStatsWord(word) || !Keeps(stats, level)) return false;
    std::vector<std::string>& found = stats.levels[level].bonusWords;
    if (found.size() >= kMaxBonusWords || std::find(found.begin(), found.end(), word) != found.end()) return false;
    found.push_back(word);
    WriteStats(stats);
    return true;
}

std::vector<std::string> BonusWordsFound(int level) { return ReadStats().Level(level).bonusWords; }

}  // namespace game
