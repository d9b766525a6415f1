// The race camera of every content level keeps the avatar on the stack its camera data frames, and the
// next wall, in the view between the race ribbon and the letter pad.
#include "game/runner/FollowPlayer.h"
#include "game/runner/RaceFraming.h"
#include "game/runner/RunnerMotion.h"
#include "race_view.h"

#include <cmath>
#include <vector>

using game::testing::RaceViewTest;
using engine::Vec3;

namespace {

class FramingTest : public RaceViewTest {
protected:
    /// Puts the runner at `z` and the camera where its follow settles for it: on the target, or behind
    /// it by the steady lag of a runner moving at `speed`.
    void Frame(float z, float speed) {
        engine::GameObject& runner = *levelScene().playerRunner;
        runner.SetPosition({runner.Position().x, runner.Position().y, z});
        const game::FollowPlayer& f = *MainCamera().gameObject().GetComponent<game::FollowPlayer>();
        const float dt = static_cast<float>(kDt), k = std::pow(f.smoothTime, dt);
        const float lag = speed * dt * k / (1 - k);
        MainCamera().gameObject().SetPosition({f.xOffset, f.yOffset, z + f.zOffset - lag});
    }
    /// Screen height of a world point, pixels from the bottom.
    [[nodiscard]] float ScreenY(Vec3 world) const { return MainCamera().WorldToScreenPoint(world).y; }
};

TEST_F(FramingTest, TheFramedStackAndTheNextWallStayBetweenTheRibbonAndThePad) {
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE("Level" + std::to_string(n));
        OpenContent(n, n);
        const game::LevelData level = ContentLevel(n);
        EXPECT_GT(level.framedStack, 0) << "the level has camera data";
        const int tallest = level.framedStack;
        const float x = level.player.x;
        const float ribbonBottom = BoxOf("PlayerMarker").min.y;  // the lower of the two marker rows
        const float panelTop = BoxOf("currentwordBG").max.y;     // the word shows just above the pad
        for (const float speed : {0.0f, level.player.speed}) {
            Frame(0, speed);
            const float head = ScreenY({x, tallest + game::kAvatarStandHeight + game::kAvatarFigureHeight, 0});
            const float feet = ScreenY({x, game::kAvatarStandHeight, 0});
            EXPECT_LT(head, ribbonBottom) << "head on " << tallest << " boxes, speed " << speed;
            EXPECT_GT(feet, panelTop) << "feet on the ground, speed " << speed;
            EXPECT_GT(MainCamera().WorldToScreenPoint({x, 0, 0}).z, 0) << "in front of the camera";

            const game::ObstacleData& wall = level.player.obstacles.front();
            Frame(wall.z - game::RaceFramingTargets{}.lookAhead, speed);
            EXPECT_GT(ScreenY({x, 0, wall.z}), panelTop) << "the foot of the next wall";
            EXPECT_LT(ScreenY({x, float(wall.nbrboxes), wall.z}), ribbonBottom) << "the top of the next wall";
        }
    }
}

// After the finish line the camera looks at the level-end area from the side: wherever the runner
// stands (just past the line, or waiting at a wall), the next wall and its box count are in the view
// between the HUD and the ramp's keys, never under the HUD.
TEST_F(FramingTest, TheLevelEndFramingKeepsTheNextWallBetweenTheHudAndTheRampKeys) {
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE("Level" + std::to_string(n));
        OpenContent(n, n);
        const game::LevelData level = ContentLevel(n);
        engine::GameObject& camera = MainCamera().gameObject();
        const game::FollowPlayer& f = *camera.GetComponent<game::FollowPlayer>();
        const float hud = BoxOf("PlayerMarker").min.y;
        const float keys = BoxOf("RampKeys").max.y;
        std::vector<float> standing{level.player.finish + 1};
        for (const game::ObstacleData& o : level.player.levelEnd.obstacles) standing.push_back(o.z - game::runner::kRayDistance);
        for (const float z : standing) {
            camera.SetPosition({f.xZoomOffset, f.yZoomOffset, z + f.zZoomOffset});
            camera.SetEulerAngles(f.targetRotation);
            const game::ObstacleData* next = nullptr;
            for (const game::ObstacleData& o : level.player.levelEnd.obstacles)
                if (o.z > z && !next) next = &o;
            if (!next) continue;
            const Vec3 top = MainCamera().WorldToScreenPoint({level.player.x, float(next->nbrboxes), next->z});
            EXPECT_LT(top.y, hud) << "the top of the wall at z " << next->z << ", runner at " << z;
            EXPECT_GT(top.y, keys) << "the wall at z " << next->z << ", runner at " << z;
            EXPECT_GT(top.x, 0);
            EXPECT_LT(top.x, static_cast<float>(engine::CurrentScreen().width));
        }
    }
}

TEST(TallestStack, IsTheHighestNeedPlusTheLongestWord) {
    game::LevelData level;
    level.words = "AB,ABCD,ABC";
    level.player.obstacles = {{10, 2}, {20, 5}, {30, 3}};
    EXPECT_EQ(game::TallestStack(level), 5 + 4);
    level.player.diamonds = {{15, 6.5f}};
    EXPECT_EQ(game::TallestStack(level), 7 + 4) << "a diamond up high asks for a stack that reaches it";
}

}  // namespace
