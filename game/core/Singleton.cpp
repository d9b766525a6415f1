#include "game/core/Singleton.h"

#include "engine/core/log.h"
#include "engine/scene/runtime.h"

namespace game::detail {

engine::Component* SearchManager(ManagerSlot& slot, engine::Component* (*first)(const engine::Scene&),
                                 int (*count)(const engine::Scene&)) {
    ++slot.searches;
    const engine::Scene* scene = engine::Runtime::CurrentScene();
    engine::Component* found = scene ? first(*scene) : nullptr;
    slot.instance = found ? found->SelfRef<engine::Component>() : engine::Ref<engine::Component>{};
    if (scene && count(*scene) >= 2) {
        engine::LogError(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
            "Reopening the Init scene and destroying all instances");
        return nullptr;
    }
    return found;
}

}  // namespace game::detail
