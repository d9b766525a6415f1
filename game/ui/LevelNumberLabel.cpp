// The stored number, not the scene's (past the last authored level the two differ); a generated level's own name.
#include "game/ui/LevelNumberLabel.h"

#include "game/core/LevelManager.h"

#include <string>

namespace game {

namespace {

/// The longest caption one line holds at a label's own size: an endless level's "LEVEL 100000".
constexpr size_t kOneLine = 12;

}  // namespace

void ShowPlayedLevel(engine::Text& label, float twoLineFontSize) {
    std::string caption = PlayedLevelCaption();
    const size_t space = caption.find(' ');
    if (caption.size() > kOneLine && space != std::string::npos) {
        caption[space] = '\n';
        label.fontSize = twoLineFontSize;
    }
    label.text = std::move(caption);
}

void LevelNumberLabel::Start() { ShowPlayedLevel(*label, twoLineFontSize); }

}  // namespace game
