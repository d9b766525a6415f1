// The one place where the app layer meets the exceptions of the layers below: the engine's store
// and the game's level readers throw when a file from outside is bad, and the app turns that into
// the failure of the step that read it.
#pragma once

#include "app/Result.h"
#include "engine/store/progress_store.h"
#include "game/level/ContentDir.h"
#include "game/level/LevelData.h"

namespace app {

/// Runs `step` (which gives back a Result) and gives back its result, or the failure whose sentence
/// a bad store, level or content folder was refused with.
template <class Step>
auto Guarded(Step&& step) -> decltype(step()) {
    try {
        return step();
    } catch (const engine::StoreError& e) {
        return Failure{e.what()};
    } catch (const game::LevelFileError& e) {
        return Failure{e.what()};
    } catch (const game::ContentNotFound& e) {
        return Failure{e.what()};
    }
}

}  // namespace app
