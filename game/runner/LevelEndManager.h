// The level-end letter ramp: a row of placeholders that keys fill in order once the finish is crossed.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "game/core/Singleton.h"
#include "game/core/Subscriptions.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

/// Lays out one placeholder per letter when enabled, one unit apart along +z from startPos. After
/// OnLevelEnd a key equal to the next placeholder's letter puts a box there; any other key, and the
/// delete key, show an error box there. Nothing placed is ever taken back.
class LevelEndManager : public Singleton<LevelEndManager> {
public:
    engine::Ref<engine::GameObject> startPos;       ///< where the first placeholder stands
    std::vector<std::string> levelEndText;          ///< the letter expected at each placeholder
    engine::PrefabRef boxTemplate;                  ///< carries a Box
    engine::PrefabRef errorBoxTemplate;             ///< carries an ErrorBox
    engine::PrefabRef levelEndPlaceholderTemplate;  ///< holds a TextMesh on itself or a child
    std::vector<engine::Ref<engine::GameObject>>
        levelEndPlaceholdersList;    ///< entries below currentLetterIndex are filled (destroyed)
    int32_t currentLetterIndex = 0;  ///< the next placeholder to fill

    /// OnLevelEnd: starts taking keys (each call registers the key handlers once more).
    void LevelEndHandler();
    /// OnLevelEndFall: stops taking keys.
    void LevelEndFallHandler();
    /// OnNewInputKey, once open: fill the next placeholder or show an error box there.
    void NewInputHandler();
    /// OnDeleteKey, once open: an error box at the next placeholder.
    void RemoveBoxHandler();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void GenerateLevelEndPlaceholders();
    void ShowError(int index);

    /// What it listens to while enabled.
    Subscriptions subscriptions{this, Listens<On<EventManager::OnLevelEndFall, &LevelEndManager::LevelEndFallHandler>,
                                              On<EventManager::OnLevelEnd, &LevelEndManager::LevelEndHandler>>};
    /// The ramp's keys: connected at the level end, dropped when the runner falls or the manager is disabled.
    Subscriptions keys{this,
                       Listens<On<EventManager::OnNewInputKey, &LevelEndManager::NewInputHandler>,
                               On<EventManager::OnDeleteKey, &LevelEndManager::RemoveBoxHandler>>,
                       Subscriptions::ByHand{}};
};

}  // namespace game
