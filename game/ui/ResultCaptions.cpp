// A distance on the track is told in boxes: the player's own unit, one box is one unit of track.
#include "game/ui/ResultCaptions.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

std::string Boxes(float distance) {
    const int n = WholeBoxes(distance);
    return std::to_string(n) + (n == 1 ? " BOX" : " BOXES");
}

}  // namespace

int WholeBoxes(float distance) { return static_cast<int>(std::max(1L, std::lround(distance))); }

std::string MarginCaption(float rivalLeft) { return "AHEAD BY " + Boxes(rivalLeft); }

std::string ShortOfFinishCaption(float left) { return Boxes(left) + " FROM THE FINISH"; }

std::string TotalCaption(int32_t diamonds) { return "TOTAL " + std::to_string(diamonds); }

std::string NextLevelCaption(int32_t level) { return "NEXT: LEVEL " + std::to_string(level); }

std::string BonusWordsCaption(const std::vector<std::string>& race, size_t found, size_t total) {
    // Names beyond these would not fit the win view's line on a narrow phone.
    constexpr size_t kNamedWords = 6, kNamedLetters = 26;
    if (total == 0) return "";
    std::string out = "BONUS WORDS: " + std::to_string(std::min(found, total)) + " OF " + std::to_string(total);
    size_t named = 0, line = 0;
    for (const std::string& w : race) {
        const size_t longer = line + (named > 0 ? 2 : 0) + w.size();
        if (named == kNamedWords || (named > 0 && longer > kNamedLetters)) break;
        out += (named++ ? ", " : "\n") + w;
        line = longer;
    }
    if (named < race.size()) out += " +" + std::to_string(race.size() - named);
    return out;
}

}  // namespace game
