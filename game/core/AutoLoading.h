// The loader scene's component: chooses the level from the store and opens it behind a progress bar.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"

#include <cstdint>
#include <memory>
#include <string>

namespace game {

class AutoLoading : public engine::Component {
public:
    engine::Ref<engine::Slider> slider;
    std::shared_ptr<const engine::AsyncLoad> operation;
    engine::Ref<engine::Canvas> canvas;
    int32_t currentLevel = 0;
    std::string levelName;

    /// Shows the loader screen with an empty bar and loads the scene asynchronously.
    void LoadScene(const std::string& sceneName);
    void UpdateProgressUI(float progress);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Sequence BeginLoad(std::string sceneName);
};

}  // namespace game
