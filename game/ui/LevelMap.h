// The level map: Levels 1 to 12 with their best stars and times, the next level lit and the later ones
// locked; beside a won level's three stars, a star of its own for finding all of its bonus words. A won level is played
// again from it as a chosen level is (`--level N`: the stored progress is never taken back), or raced against its kept
// best run where the platform can.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "game/core/PlayerStats.h"
#include "game/core/Progress.h"
#include "game/level/LevelData.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

enum class MapTile { Won, Next, Locked };

/// How the map shows `level` to a player whose stored level is `stored`: won below it, the next at it,
/// locked past it; past the last authored level every level is won.
[[nodiscard]] MapTile TileOf(int level, int stored);
/// A best time as the map shows it: "18.62 S".
[[nodiscard]] std::string MapTime(double seconds);
/// The DAILY button's line under it: "STREAK 3" while the streak counts a day on `today`, else empty.
[[nodiscard]] std::string StreakCaption(const PlayerStats& stats, int64_t today);

/// "REPLAYS WON: 7" once the last authored level is won, else empty: the wins since, as many as the
/// stats count and never fewer than the stored level has climbed past the last level.
[[nodiscard]] std::string ReplaysCaption(int stored, const PlayerStats& stats);
/// "★ 2 / 11": of the levels among `levels` numbered 1 to the last authored one that have bonus words,
/// those whose bonus words `stats` holds every one of; empty when none has any.
[[nodiscard]] std::string BonusStarsCaption(const std::vector<LevelData>& levels, const PlayerStats& stats);

/// On the map's own layer, which takes every press while it shows.
class LevelMap : public engine::Component {
public:
    static constexpr engine::Color kWonColor{0.25f, 0.45f, 0.95f, 1};
    static constexpr engine::Color kNextColor{1.0f, 0.6f, 0.15f, 1};
    static constexpr engine::Color kLockedColor{0.3f, 0.32f, 0.4f, 1};
    static constexpr engine::Color kStarLit{1.0f, 0.82f, 0.2f, 1};
    static constexpr engine::Color kStarDark{0, 0, 0, 0.35f};
    /// The bonus words' star: mint, so that it never reads as a fourth of the race's gold ones.
    static constexpr engine::Color kBonusStarLit{0.35f, 1.0f, 0.6f, 1};

    /// What one level's tile shows.
    struct Tile {
        engine::Ref<engine::GameObject> button;  ///< the tile itself, pressed to play its level
        engine::Ref<engine::Image> face;         ///< the tile's colour, its state's
        engine::Ref<engine::Text> number;
        engine::Ref<engine::GameObject> starRow;  ///< a won level's stars and time
        std::array<engine::Ref<engine::Image>, kMaxStars> stars;
        engine::Ref<engine::Image> bonusStar;  ///< lit once every bonus word is found; none without bonus words
        engine::Ref<engine::Text> time;
        engine::Ref<engine::GameObject> play;      ///< "PLAY" on the next level
        engine::Ref<engine::GameObject> lock;      ///< on a locked level
        engine::Ref<engine::GameObject> raceBest;  ///< "RACE YOUR BEST" beside a won level
    };
    std::array<Tile, kAuthoredLevels> tiles;
    engine::Ref<engine::Text> totalStars;  ///< "★ 17 / 36", the stars that unlock the looks
    engine::Ref<engine::Text> bonusStars;  ///< BonusStarsCaption, in the bonus star's mint
    engine::Ref<engine::Text> replays;     ///< ReplaysCaption
    engine::Ref<engine::GameObject> closeControl;
    engine::Ref<engine::GameObject> looksControl;  ///< opens the looks panel (LooksPanel) over the map
    engine::Ref<engine::GameObject> moreControl;   ///< "MORE LEVELS", once the authored levels are won
    engine::Ref<engine::Text> moreText;            ///< its caption, naming the endless level it opens
    engine::Ref<engine::GameObject> dailyControl;  ///< the menu's DAILY
    engine::Ref<engine::Text> streakText;          ///< StreakCaption, under DAILY

    /// The levels the tiles show, for their bonus words; none: no tile has a bonus star.
    std::shared_ptr<const std::vector<LevelData>> levels;
    /// Races the kept best run of a level as the ghost; none where the platform cannot, and then no
    /// tile offers it.
    std::function<void(int level)> raceBest;
    /// Whether a level has a kept best run to race (asked only with raceBest set).
    std::function<bool(int level)> hasBest;
    /// Makes and opens a generated level (a day's race, an endless level); none where the platform
    /// cannot, and then neither DAILY nor MORE LEVELS shows.
    std::function<void(const LevelId& level)> playGenerated;

    /// Shows the map as the store and the stats stand now.
    void Open();
    void Close();
    [[nodiscard]] bool IsShown() const;
    /// A tile's action: plays `level` as a chosen level is played, unless it is locked.
    void Play(int level);
    /// The action beside a won level's tile: its kept best run raced as the ghost, where there is one.
    void RaceBest(int level);
    /// DAILY's action: today's race (by the UTC clock).
    void PlayDaily();
    /// MORE LEVELS' action: the endless level after the highest won, once the authored levels are won.
    void PlayMore();
    /// Draws every tile as the store and the stats stand now, and the menu's DAILY.
    void Refresh();
};

}  // namespace game
