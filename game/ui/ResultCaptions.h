// The result screens' lines about the race just run: how far ahead, how far short, what comes next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

/// A way along the track (track units, one box each) in whole boxes, as the result screens tell it:
/// rounded, and never less than one box.
[[nodiscard]] int WholeBoxes(float distance);
/// "AHEAD BY 12 BOXES": the way the rival still had to run (track units, one box each) when the
/// player crossed the line, rounded, and never less than one box.
[[nodiscard]] std::string MarginCaption(float rivalLeft);
/// "12 BOXES FROM THE FINISH": the way the player's runner still had to run when the rival finished.
[[nodiscard]] std::string ShortOfFinishCaption(float left);
/// "TOTAL 45": the diamonds of every won level.
[[nodiscard]] std::string TotalCaption(int32_t diamonds);
/// "NEXT: LEVEL 10": the stored level number the next race plays as.
[[nodiscard]] std::string NextLevelCaption(int32_t level);
/// "BONUS WORDS: 2 OF 3", how many of the level's `total` the player has found in every race, and on
/// a second line the bonus words found in this race ("SOT, OPS"; at most a line of them named, then
/// "+2"); one line when the race found none, "" for a level without bonus words.
[[nodiscard]] std::string BonusWordsCaption(const std::vector<std::string>& race, size_t found, size_t total);

}  // namespace game
