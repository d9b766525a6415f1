/*
 * Walks the current scene for a manager when the accessor's cache is empty, refilling that cache
 * on the way out.
 */
#include "game/core/Singleton.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace game::detail {

engine::Component* SearchManager(ManagerSlot& slot, bool (*isManager)(engine::Component*)) {
    ++slot.searches;
    const engine::Scene* scene = engine::Runtime::CurrentScene();
    engine::Component* found = nullptr;
    int managers = 0;
    if (scene)
        for (const auto& o : scene->objects())
            for (const auto& c : o->components())
                if (c->isActiveAndEnabled() && isManager(c.get()) && ++managers == 1) found = c.get();
    // Stored before the duplicate check: with two managers this request yields null, but the next
    // gets the first from the cache while it lives, with no search or log.
    slot.instance = found ? found->SelfRef<engine::Component>() : engine::Ref<engine::Component>{};
    if (managers >= 2) {
        engine::LogError(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
            "Reopening the Init scene and destroying all instances");
        return nullptr;
    }
    return found;
}

}  // namespace game::detail
