// Styling happens once; the line's points are whoever owns it.
#include "game/input/LineController.h"

#include "engine/scene/object.h"

namespace game {

void LineController::Start() {
    line = gameObject().GetComponentRef<engine::LineRenderer>();
    line->widthMultiplier = kWidth;
    line->startColor = engine::Color::White();
    line->endColor = engine::Color::White();
    line->useWorldSpace = true;
}

}  // namespace game
