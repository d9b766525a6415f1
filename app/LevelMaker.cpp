/*
 * Reads the word list into the caller's `words` on first use, then hands it to one of two
 * generators, chosen by whether the id carries a day.
 */
#include "app/LevelMaker.h"

#include "game/level/GeneratedLevels.h"

namespace app {

game::LevelData MakeGeneratedLevel(const std::string& content, std::optional<game::WordList>& words,
                                   const game::LevelId& id) {
    if (!words) words = game::WordList::Read(content);
    if (id.day)
        return game::DailyLevel(*words, game::ReadVouchedDays(content + "/" + game::kVouchedDaysFile), *id.day).level;
    return game::EndlessLevel(*words, id.number).level;
}

}  // namespace app
