// Runners move along +z at their speed, so how deep a runner's front is past its line's near face,
// over its speed, says how long ago within the frame it crossed.
#include "game/runner/FinishOrder.h"

#include "engine/physics/collider.h"
#include "engine/scene/component_cast.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "game/core/CharacterManager.h"
#include "game/core/GameManager.h"
#include "game/runner/RunnerBody.h"

namespace game {

namespace {

/// The first active, enabled finish line of `side` in object order; none when there is none.
const engine::Component* FirstActiveLine(const engine::Scene& scene, Finisher side) {
    for (const auto& o : scene.objects())
        for (const auto& c : o->components())
            if (c->isActiveAndEnabled())
                if (const auto* line = engine::ComponentCast<RaceFinishLine>(c.get()); line && line->Side() == side)
                    return c.get();
    return nullptr;
}

/// Seconds since the runner carrying `marker` crossed into the trigger of `line`, at the speed of its
/// controller; negative when it is not inside the line (or stands still).
double SecondsInside(const engine::Component* marker, const engine::Component* line) {
    if (!marker || !line) return -1;
    const auto* body = marker->gameObject().GetComponent<engine::BoxCollider>();
    const auto* controller = marker->gameObject().GetComponent<RunnerBody>();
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
    const engine::Scene* scene = engine::Runtime::CurrentScene();
    if (!characters || !scene) return true;
    const double player = SecondsInside(characters->Player(), FirstActiveLine(*scene, Finisher::Player));
    const double ai = SecondsInside(characters->PlayerAI(), FirstActiveLine(*scene, Finisher::AI));
    if (player < 0 || ai < 0) return true;  // the rival is not at its line
    return who == Finisher::Player ? player >= ai : ai > player;
}

}  // namespace game
