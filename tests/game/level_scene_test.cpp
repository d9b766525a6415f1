// The standard level scene assembles from every content level file.
#include "support/GameTest.h"

#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"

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
