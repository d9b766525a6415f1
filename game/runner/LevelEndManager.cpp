// Placeholder i's entry outlives its object once filled, so indices never shift. With the row full
// (or empty) a key finds no waiting placeholder and shows nothing.
#include "game/runner/LevelEndManager.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "game/core/EventManager.h"
#include "game/core/InputManager.h"
#include "game/runner/Box.h"

namespace game {

// Lays out a row of placeholders, one for each entry of levelEndText, and fills it from the front
// as the right keys come in. currentLetterIndex is the shared cursor: it picks both the expected
// entry and the placeholder to replace, and moves on only after a match. Keys count between
// LevelEndHandler, which connects them, and LevelEndFallHandler or OnDisable.
void LevelEndManager::OnEnable() { GenerateLevelEndPlaceholders(); }
void LevelEndManager::OnDisable() { keys.Disconnect(); }

void LevelEndManager::GenerateLevelEndPlaceholders() {
    const engine::Vec3 start = startPos->Position();
    for (size_t i = 0; i < levelEndText.size(); ++i) {
        engine::GameObject& placeholder = scene().Instantiate(*levelEndPlaceholderTemplate);
        if (auto* label = placeholder.GetComponentInChildren<engine::TextMesh>(true)) label->text = levelEndText[i];
        // One unit apart along forward: entry 0 stands at startPos, entry 3 three units ahead of
        // it.
        placeholder.SetPosition(start + engine::Vec3::Forward() * static_cast<float>(i));
        levelEndPlaceholdersList.push_back(placeholder.SelfRef());
    }
}

void LevelEndManager::LevelEndHandler() { keys.Connect(); }
void LevelEndManager::LevelEndFallHandler() { keys.Disconnect(); }

void LevelEndManager::NewInputHandler() {
    const int i = currentLetterIndex;
    const InputManager* input = InputManager::Instance();
    if (!input) return;
    // The bound is tested first because the cursor equals the size once the row is full; with 5
    // entries and i at 5, control falls through to ShowError, which finds no index 5 and returns.
    if (i < static_cast<int>(levelEndText.size()) && input->GetCurrentKey() == levelEndText[i]) {
        engine::GameObject& placeholder = *levelEndPlaceholdersList[i];
        engine::GameObject& box = scene().Instantiate(*boxTemplate);
        box.Require<Box>().InitLevelEndBox();
        // The position is taken over before the placeholder is destroyed below.
        box.SetPosition(placeholder.Position());
        scene().Destroy(placeholder);
        currentLetterIndex = i + 1;
        return;
    }
    ShowError(i);
}

// The cursor stays where it is, so a filled letter is not taken back.
void LevelEndManager::RemoveBoxHandler() { ShowError(currentLetterIndex); }

void LevelEndManager::ShowError(int index) {
    if (index < 0 || index >= static_cast<int>(levelEndPlaceholdersList.size())) return;
    engine::GameObject* placeholder = levelEndPlaceholdersList[index].Get();
    if (!placeholder) return;
    const engine::Vec3 at = placeholder->Position();
    scene().Instantiate(*errorBoxTemplate).SetPosition(at);
}

}  // namespace game
