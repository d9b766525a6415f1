// A distance on the track is told in boxes: the player's own unit, one box is one unit of track.
#include "game/ui/ResultCaptions.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

std::string Boxes(float distance) {
    const long n = std::max(1L, std::lround(distance));
    return std::to_string(n) + (n == 1 ? " BOX" : " BOXES");
}

}  // namespace

std::string MarginCaption(float rivalLeft) { return "AHEAD BY " + Boxes(rivalLeft); }

std::string ShortOfFinishCaption(float left) { return Boxes(left) + " FROM THE FINISH"; }

std::string TotalCaption(int32_t diamonds) { return "TOTAL " + std::to_string(diamonds); }

std::string NextLevelCaption(int32_t level) { return "NEXT: LEVEL " + std::to_string(level); }

}  // namespace game
