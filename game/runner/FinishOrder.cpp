// Runners move along +z at their speed, so how deep a runner's front is past its line's near face,
// over its speed, says how long ago within the frame it crossed.
#include "game/runner/FinishOrder.h"

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/ai/CharacterControllerAI.h"
#include "game/ai/FinishLineAI.h"
#include "game/core/CharacterManager.h"
#include "game/core/GameManager.h"
#include "game/runner/CharacterController.h"
#include "game/runner/FinishLine.h"

namespace game {

namespace {

/// Seconds since the runner carrying `marker` crossed into the trigger of `line`, at the speed of its
/// `Controller`; negative when it is not inside the line (or stands still).
template <class Controller>
double SecondsInside(const engine::Component* marker, const engine::Component* line) {
    if (!marker || !line) return -1;
    const auto* body = marker->gameObject().GetComponent<engine::BoxCollider>();
    const auto* controller = marker->gameObject().GetComponent<Controller>();
    const auto* trigger = line->gameObject().GetComponent<engine::BoxCollider>();
    if (!body || !controller || !trigger || controller->_moveSpeed <= 0) return -1;
    const engine::Aabb b = body->WorldBounds(), t = trigger->WorldBounds();
    if (!b.Overlaps(t)) return -1;
    return (b.max.z - t.min.z) / controller->_moveSpeed;
}

}  // namespace

bool WinsTheRace(Finisher who) {
    const GameManager* game = GameManager::Instance();
    // The player has lost, or the AI has.
    if (game && (game->isGameOver || game->isGameOverAI)) return false;
    const CharacterManager* characters = CharacterManager::Instance();
    const engine::Scene* scene = engine::Scene::Loaded();
    if (!characters || !scene) return true;
    const double player = SecondsInside<CharacterController>(characters->Player(), scene->FindFirstActive<FinishLine>());
    const double ai = SecondsInside<CharacterControllerAI>(characters->PlayerAI(), scene->FindFirstActive<FinishLineAI>());
    if (player < 0 || ai < 0) return true;  // the rival is not at its line
    return who == Finisher::Player ? player >= ai : ai > player;
}

}  // namespace game
