// The stored number, not the scene's (past the last authored level the two differ); a generated level's own name.
#include "game/ui/LevelNumberLabel.h"

#include "game/core/LevelManager.h"

#include <string>

namespace game {

void LevelNumberLabel::Start() { label->text = PlayedLevelCaption(); }

}  // namespace game
