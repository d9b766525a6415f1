// The immediate request made at creation and the asynchronous load begun at start name the same
// scene; the runtime folds the first into the second, so the level opens once, when the bar is full.
#include "game/core/AutoLoading.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "game/core/LevelChoice.h"
#include "game/core/Progress.h"

namespace game {

void AutoLoading::Awake() {
    if (auto* c = gameObject().GetComponentInChildren<engine::Canvas>(true)) {
        canvas = c->SelfRef<engine::Canvas>();
        c->gameObject().SetActive(false);
    }
    currentLevel = ReadProgress(kCurrentLevelKey, 1);
    engine::LogInfo("currentLevel Auto: " + std::to_string(currentLevel));
    levelName = LevelSceneName(ChooseLevelScene(currentLevel));
    engine::Runtime::Current()->LoadScene(levelName);
}

void AutoLoading::Start() { LoadScene(levelName); }

void AutoLoading::LoadScene(const std::string& sceneName) {
    UpdateProgressUI(0);
    if (engine::Canvas* c = canvas.Get()) c->gameObject().SetActive(true);
    StartSequence(BeginLoad(sceneName));
}

void AutoLoading::UpdateProgressUI(float progress) {
    if (engine::Slider* s = slider.Get()) s->value = progress;
}

engine::Sequence AutoLoading::BeginLoad(std::string sceneName) {
    operation = engine::Runtime::Current()->LoadSceneAsync(sceneName);
    while (true) {
        const bool done = operation->isDone;
        UpdateProgressUI(operation->progress);
        if (done) break;
        co_await engine::NextFrame();
    }
    operation.reset();
    if (engine::Canvas* c = canvas.Get()) c->gameObject().SetActive(false);
}

}  // namespace game
