// The standard level scene assembles from every content level file.
#include "support/GameTest.h"

#include "engine/render/mesh_renderer.h"
#include "game/core/ButtonAction.h"
#include "game/core/CharacterManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/runner/CharacterController.h"
#include "game/ui/UIManager.h"

#include <string>
#include <vector>

using game::testing::GameTest;

class LevelSceneTest : public GameTest {};

TEST_F(LevelSceneTest, EveryContentLevelOpensWithItsManagers) {
    for (int n = 1; n <= 12; ++n) {
        OpenLevel(ContentLevel(n));
        Step(2);
        ASSERT_NE(game::GameManager::Instance(), nullptr) << "Level" << n;
        EXPECT_FALSE(game::LevelManager::Instance()->GetValidWords().empty()) << "Level" << n;
    }
}

// What the session, the bot and the tests are handed is the scene's own: the views the game shows,
// each view's control, the runners the game moves and the pad's dots in pad order. Once the scene
// is replaced, every reference reads as none.
TEST_F(LevelSceneTest, TheHandleNamesTheScenesOwnPartsAndGoesWithIt) {
    const game::LevelData level = ContentLevel(3);
    OpenLevel(level);
    Step();
    const game::LevelScene handle = levelScene();
    const game::UIManager& ui = *game::UIManager::Instance();
    EXPECT_EQ(handle.inGameView, ui.InGameView);
    EXPECT_EQ(handle.mainMenuView, ui.MainMenuView);
    EXPECT_EQ(handle.winView, ui.WinView);
    EXPECT_EQ(handle.loseView, ui.LoseView);
    for (const auto& [control, view] :
         {std::pair{handle.nextControl, handle.winView}, std::pair{handle.restartControl, handle.loseView}}) {
        ASSERT_TRUE(control);
        EXPECT_EQ(control->parent(), view.Get());
        EXPECT_NE(control->GetComponent<game::ButtonAction>(), nullptr);
    }
    EXPECT_EQ(handle.playerRunner.Get(), &game::CharacterManager::Instance()->Player()->gameObject());
    EXPECT_EQ(handle.aiRunner.Get(), &game::CharacterManager::Instance()->PlayerAI()->gameObject());
    ASSERT_EQ(handle.padDots.size(), level.pad.letters.size());
    const std::vector<game::PadDot> dots = Dots();
    ASSERT_EQ(dots.size(), level.pad.letters.size());
    for (size_t i = 0; i < dots.size(); ++i) EXPECT_EQ(dots[i].letter, level.pad.letters[i]) << i;

    OpenLevel(ContentLevel(4));
    Step();
    for (const auto& ref : {handle.inGameView, handle.mainMenuView, handle.winView, handle.loseView, handle.nextControl,
                            handle.restartControl, handle.playerRunner, handle.aiRunner})
        EXPECT_FALSE(ref);
    for (const auto& dot : handle.padDots) EXPECT_FALSE(dot);
    EXPECT_TRUE(levelScene().winView) << "the new scene's handle";
}

// A win on a bonus tile awards no points, so no tile's label promises any: it shows the tile's rank.
TEST_F(LevelSceneTest, BonusTilesShowTheirRankNotPoints) {
    OpenLevel(ContentLevel(1));
    std::vector<std::string> labels;
    for (engine::GameObject* tile : scene().FindObjectsWithTag("BONUS"))
        for (engine::GameObject* child : tile->children())
            if (const auto* text = child->GetComponent<engine::TextMesh>()) labels.push_back(text->text);
    ASSERT_FALSE(labels.empty());
    for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(labels[i], std::to_string(i + 1));
}
