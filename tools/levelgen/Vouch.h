// What the balance bot makes of a level: its games at the four paces, and whether they fall in the
// bands the authored level of the same difficulty sets.
#pragma once

#include "game/level/LevelData.h"
#include "game/level/LevelGenerator.h"

#include <array>
#include <string>

namespace levelgen {

inline constexpr std::array<const char*, 4> kPaces = {"quick", "average", "eager", "slow"};
inline constexpr int kAverage = 1;  ///< into kPaces
inline constexpr int kDefaultSeeds = 40;

/// Games of one pace: how many, how many won, and the won races' game seconds summed.
struct PaceGames {
    int games = 0;
    int wins = 0;
    double winSeconds = 0;
    [[nodiscard]] double Share() const { return games ? static_cast<double>(wins) / games : 0; }
};

using LevelGames = std::array<PaceGames, kPaces.size()>;

/// Plays `level` with the bot at every pace of `paces` (true at the pace's index), seeds 1 to
/// `seeds`; the store holds `paceLevel`, which sets the AI's typing pace.
LevelGames PlayLevel(const game::LevelData& level, int paceLevel, int seeds,
                     const std::array<bool, kPaces.size()>& paces);

/// The bands a level at a difficulty must fall in: the average pace wins within kBandPoints of the
/// authored level's share at that pace, the quick pace at least kQuickShare, the slow kSlowShare.
inline constexpr double kBandPoints = 0.15;
inline constexpr double kQuickShare = 0.9;
inline constexpr double kSlowShare = 0.1;

/// Empty when `games` fall in the bands around `authoredAverage` (the authored level's average-pace
/// share); else what misses, as "average 45 % (band 55–85 %)".
[[nodiscard]] std::string MissedBands(const LevelGames& games, double authoredAverage);

/// The authored level `difficulty`'s share of races won at the average pace, `seeds` seeds: the
/// centre of the average pace's band at that difficulty.
[[nodiscard]] double AuthoredAverage(const std::string& contentDir, int difficulty, int seeds);

/// A generated level the bot vouched for: the first of RetrySeed(seed, 0), RetrySeed(seed, 1), ...
/// whose games fall in the bands (see MissedBands), with its games and how many seeds missed before.
struct Vouched {
    game::GeneratedLevel level;
    uint64_t seed = 0;
    int retry = 0;
    LevelGames games{};
    bool inBands = false;  ///< false: game::kMostRetries seeds all missed; the last one is given
};

Vouched VouchLevel(const game::WordList& words, uint64_t seed, int difficulty, double authoredAverage, int seeds,
                   const std::string& file, int number);

}  // namespace levelgen
