// The map reads the store and the stats each time it opens, so what it shows is what they hold. A
// level played from it opens as a chosen level does: the stored level is assumed to be its number until
// a win writes the larger of the two.
#include "game/ui/LevelMap.h"

#include "engine/scene/runtime.h"
#include "game/core/Days.h"
#include "game/core/LevelChoice.h"
#include "game/core/Stats.h"
#include "game/level/BonusWords.h"

#include <algorithm>
#include <cstdio>

namespace game {

// Turns the stored level and the player's stats into the map's tiles and captions, and starts the
// level chosen there. One rule sorts levels into won, next and locked, both when tiles are painted
// and when a choice is acted on: with 5 stored, 4 is won, 5 is next and 6 is locked. Refresh
// paints everything from a single reading of store and stats, while the handlers that depend on
// the stored level read it anew instead of relying on what was painted.
MapTile TileOf(int level, int stored) {
    if (level < stored) return MapTile::Won;
    return level == stored ? MapTile::Next : MapTile::Locked;
}

std::string MapTime(double seconds) {
    char text[32];
    // Minutes are not split off: 83.456 gives "83.46 S". A text too long for the buffer is cut,
    // not written past its end.
    std::snprintf(text, sizeof text, "%.2f S", seconds);
    return text;
}

std::string ReplaysCaption(int stored, const PlayerStats& stats) {
    if (stored <= kAuthoredLevels) return {};
    // The stored level sets a floor for the count: at kAuthoredLevels + 3 it is 2, so a replaysWon
    // of 0 shows 2 and one of 5 shows 5.
    return "REPLAYS WON: " + std::to_string(std::max(stats.replaysWon, stored - kAuthoredLevels - 1));
}

namespace {

/// Level `number` of `levels`; none when they do not hold it.
const LevelData* Find(const std::vector<LevelData>* levels, int number) {
    if (!levels) return nullptr;
    // Matched by the level's own number, not its index, so the list may have gaps or any order; of
    // duplicates the first wins.
    const auto it =
        std::find_if(levels->begin(), levels->end(), [number](const LevelData& l) { return l.number == number; });
    // Points into the caller's vector, so it holds only while that vector lives unchanged.
    return it == levels->end() ? nullptr : &*it;
}

}  // namespace

std::string BonusStarsCaption(const std::vector<LevelData>& levels, const PlayerStats& stats) {
    int withWords = 0, all = 0;
    for (int number = 1; number <= kAuthoredLevels; ++number)
        if (const LevelData* level = Find(&levels, number)) {
            const BonusWordTally tally = TallyBonusWords(*level, stats.Level(number).bonusWords);
            // The comparison adds 0 or 1: this counts levels that have bonus words, not the words.
            withWords += tally.total > 0;
            all += tally.All();
        }
    if (withWords == 0) return {};
    return "★ " + std::to_string(all) + " / " + std::to_string(withWords);
}

std::string StreakCaption(const PlayerStats& stats, int64_t today) {
    const int32_t days = stats.streak.On(today);
    return days > 0 ? "STREAK " + std::to_string(days) : std::string();
}

void LevelMap::Open() {
    // Painted before it is activated, so the previous opening's tiles are not shown first.
    Refresh();
    gameObject().SetActive(true);
}

void LevelMap::Close() { gameObject().SetActive(false); }

bool LevelMap::IsShown() const { return gameObject().activeInHierarchy(); }

void LevelMap::Play(int level) {
    // Won levels pass as well, which is what lets them be replayed.
    if (TileOf(level, ReadStoredProgress(kCurrentLevelKey, 1)) == MapTile::Locked) return;
    // Must come before the load: components of the new scene read the level in their Start, as
    // FirstWordGuide does.
    AssumeProgress(kCurrentLevelKey, level);
    engine::Runtime::Current()->LoadScene(LevelSceneName(level));
}

void LevelMap::RaceBest(int level) {
    // The same conditions show the tile's raceBest control in Refresh; change both together. The
    // next level is refused even if hasBest would accept it.
    if (raceBest && hasBest && TileOf(level, ReadStoredProgress(kCurrentLevelKey, 1)) == MapTile::Won && hasBest(level))
        raceBest(level);
}

void LevelMap::PlayDaily() {
    if (playGenerated) playGenerated(LevelId::Daily(TodayUtc()));
}

void LevelMap::PlayMore() {
    // Opens once the stored level has passed the last authored one, the condition that also shows
    // moreControl.
    if (playGenerated && ReadStoredProgress(kCurrentLevelKey, 1) > kAuthoredLevels)
        playGenerated(ReadStats().NextEndless());
}

void LevelMap::Refresh() {
    const int stored = ReadStoredProgress(kCurrentLevelKey, 1);
    const PlayerStats stats = ReadStats();
    for (size_t i = 0; i < tiles.size(); ++i) {
        // Tiles must be in level order, as tiles[0] stands for level 1.
        const int level = static_cast<int>(i) + 1;
        const Tile& tile = tiles[i];
        const MapTile state = TileOf(level, stored);
        const LevelStats& kept = stats.Level(level);
        if (engine::Image* face = tile.face.Get())
            face->color = state == MapTile::Won ? kWonColor : state == MapTile::Next ? kNextColor : kLockedColor;
        if (engine::Text* number = tile.number.Get())
            number->color = state == MapTile::Locked ? engine::Color{1, 1, 1, 0.45f} : engine::Color::White();
        if (engine::GameObject* row = tile.starRow.Get()) row->SetActive(state == MapTile::Won);
        // With 2 stars kept, indices 0 and 1 are lit and the rest are dark.
        for (size_t k = 0; k < tile.stars.size(); ++k)
            if (engine::Image* star = tile.stars[k].Get()) star->color = int(k) < kept.stars ? kStarLit : kStarDark;
        if (engine::Image* bonus = tile.bonusStar.Get()) {
            const LevelData* data = Find(levels.get(), level);
            const BonusWordTally tally = data ? TallyBonusWords(*data, kept.bonusWords) : BonusWordTally{};
            bonus->gameObject().SetActive(tally.total > 0);
            bonus->color = tally.All() ? kBonusStarLit : kStarDark;
        }
        if (engine::Text* time = tile.time.Get()) time->text = kept.bestTime ? MapTime(*kept.bestTime) : "–";
        if (engine::GameObject* play = tile.play.Get()) play->SetActive(state == MapTile::Next);
        if (engine::GameObject* lock = tile.lock.Get()) lock->SetActive(state == MapTile::Locked);
        if (engine::GameObject* best = tile.raceBest.Get())
            best->SetActive(state == MapTile::Won && raceBest && hasBest && hasBest(level));
    }
    if (engine::Text* total = totalStars.Get())
        total->text = "★ " + std::to_string(stats.TotalStars(kAuthoredLevels)) + " / " +
                      std::to_string(kAuthoredLevels * kMaxStars);
    if (engine::Text* bonus = bonusStars.Get())
        bonus->text = levels ? BonusStarsCaption(*levels, stats) : std::string();
    if (engine::Text* line = replays.Get()) line->text = ReplaysCaption(stored, stats);
    if (engine::GameObject* more = moreControl.Get()) more->SetActive(playGenerated && stored > kAuthoredLevels);
    if (engine::Text* more = moreText.Get()) more->text = "MORE LEVELS\n" + std::to_string(stats.NextEndless());
    // Unlike the endless levels, this needs no level reached, only playGenerated.
    if (engine::GameObject* daily = dailyControl.Get()) daily->SetActive(bool(playGenerated));
    if (engine::Text* streak = streakText.Get()) streak->text = StreakCaption(stats, TodayUtc());
}

}  // namespace game
