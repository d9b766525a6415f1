// The standard level scene assembles from every content level file.
#include "support/GameTest.h"

#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "engine/render/mesh_renderer.h"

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
