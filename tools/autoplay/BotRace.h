// One race of a level played in this process by the autoplay bot, as the balance tool plays one in
// a game process of its own: a runtime with a store in memory at the level's number, the bot at the
// game's headless screen.
#pragma once

#include "game/level/LevelData.h"
#include "tools/autoplay/AutoplayBot.h"

#include <cstdint>

namespace tools {

struct BotRaceResult {
    bool won = false;
    double seconds = 0;  ///< game time when the race was decided (won or lost), or when it was cut short
    bool decided = false;
};

/// Plays `level` once with the bot at `pace` and `seed` (the game's seed too); `paceLevel` is the
/// level number the store holds, which sets the AI's typing pace. A race undecided after
/// kRaceCapSeconds is cut short. One race at a time: the game's bus is the process's.
BotRaceResult PlayBotRace(const game::LevelData& level, int paceLevel, const AutoplayPace& pace, uint64_t seed);

inline constexpr double kRaceCapSeconds = 300;

}  // namespace tools
