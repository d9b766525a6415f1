// The one tip the lose view gives: the first row of a table of tips that fits the race just lost.
#pragma once

#include <optional>
#include <string>

namespace game {

/// What a lost race showed of the player's play.
struct RaceFacts {
    int acceptedWords = 0;
    std::optional<int> wallTaken =
        std::nullopt;  ///< boxes taken by the wall the runner stood blocked at when the race was lost
    double secondsStoodWhileRivalRan = 0;  ///< the runner stood for the player's spelling while the rival moved on
    int busyPresses = 0;                   ///< words begun on the pad while it took no letters
};

/// Seconds stood while the rival ran from which that is the tip (unless a wall held the runner).
inline constexpr double kStoodTipSeconds = 3;

/// The tip for a lost race, in the order the table tries its rows: no word at all; stuck at a wall
/// (what it showed and what it needed); kStoodTipSeconds or more stood while the rival ran (how long);
/// a word drawn while the pad was busy (how many); else a tip for any race. Two lines.
[[nodiscard]] std::string LossTip(const RaceFacts& facts);

}  // namespace game
