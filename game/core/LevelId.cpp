// A day's race is named by its date everywhere, so a player reads the same name on every screen.
#include "game/core/LevelId.h"

#include "game/core/Days.h"
#include "game/core/LevelChoice.h"

namespace game {

std::string LevelSceneName(const LevelId& id) {
    return id.day ? "Daily" + DateOfDay(*id.day) : LevelSceneName(id.number);
}

std::string LevelName(const LevelId& id) {
    return id.day ? "the daily race of " + DateOfDay(*id.day) : "Level " + std::to_string(id.number);
}

std::string LevelCaption(const LevelId& id) {
    return id.day ? "DAILY " + DateOfDay(*id.day) : "LEVEL " + std::to_string(id.number);
}

std::string LevelFileStem(const LevelId& id) {
    return id.day ? "Daily-" + DateOfDay(*id.day) : LevelSceneName(id.number);
}

}  // namespace game
