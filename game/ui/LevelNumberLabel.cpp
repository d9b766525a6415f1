// The stored number, not the scene's: past the last authored level the two differ.
#include "game/ui/LevelNumberLabel.h"

#include "game/core/Progress.h"

#include <string>

namespace game {

void LevelNumberLabel::Start() { label->text = "LEVEL " + std::to_string(ReadProgress(kCurrentLevelKey, 1)); }

}  // namespace game
