// Each row names the case it fits and writes its tip from the race's own figures, so the lose view
// tells the player what happened in their words, not in general.
#include "game/ui/LossTips.h"

#include "game/runner/WallNeeds.h"

#include <cmath>

namespace game {

namespace {

struct TipRow {
    bool (*fits)(const RaceFacts&);
    std::string (*tip)(const RaceFacts&);
};

constexpr TipRow kTips[] = {
    {[](const RaceFacts& f) { return f.acceptedWords == 0; },
     [](const RaceFacts&) -> std::string {
         return "Slide over the letters to spell:\nyour runner sets off on its boxes";
     }},
    {[](const RaceFacts& f) { return f.wallTaken.has_value(); },
     [](const RaceFacts& f) {
         return "A wall showing " + std::to_string(*f.wallTaken) + " needs " + BoxCount(BoxesToPass(*f.wallTaken)) +
                ":\nspell before you reach it";
     }},
    {[](const RaceFacts& f) { return f.secondsStoodWhileRivalRan >= kStoodTipSeconds; },
     [](const RaceFacts& f) {
         return "Your runner waited " + std::to_string(std::lround(f.secondsStoodWhileRivalRan)) +
                " s for words:\nspell when a wall needs boxes";
     }},
    {[](const RaceFacts& f) { return f.busyPresses > 0; },
     [](const RaceFacts& f) {
         const std::string lost = f.busyPresses == 1 ? "A word was" : std::to_string(f.busyPresses) + " words were";
         return lost + " lost on the dim pad:\nwait for the letters to light up";
     }},
    {[](const RaceFacts&) { return true; },
     [](const RaceFacts&) -> std::string { return "Long words build tall stacks:\nfewer stops to spell"; }},
};

}  // namespace

std::string LossTip(const RaceFacts& facts) {
    for (const TipRow& row : kTips)
        if (row.fits(facts)) return row.tip(facts);
    return "";
}

}  // namespace game
