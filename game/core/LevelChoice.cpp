// The draw uses the current runtime's scene's generator, so a seed replays the same choice.
#include "game/core/LevelChoice.h"

#include "engine/scene/runtime.h"
#include "game/core/Progress.h"

namespace game {

int ChooseLevelScene(int storedLevel) {
    if (storedLevel <= kAuthoredLevels) return storedLevel;
    const int drawn = engine::Runtime::CurrentScene()->random().Range(2, kAuthoredLevels + 1);
    const int last = ReadProgress(kLastRandomLevelKey, 1);
    if (last != 1) return last;
    WriteProgress(kLastRandomLevelKey, drawn);
    SaveProgress();
    return drawn;
}

std::string LevelSceneName(int sceneNumber) { return "Level" + std::to_string(sceneNumber); }

}  // namespace game
