// The race camera of every content level keeps the avatar on the stack its camera data frames, and the
// next wall, in the view between the race ribbon and the letter pad.
#include "game/camera/FollowPlayer.h"
#include "game/camera/RaceFraming.h"
#include "game/runner/RunnerMotion.h"
#include "game/track/TrackPieces.h"
#include "support/race_view.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using engine::Vec3;
using game::testing::RaceViewTest;

namespace {

/// The narrowest common portrait phone and a wider one, in pixels.
constexpr std::pair<int, int> kScreens[] = {{390, 844}, {540, 960}};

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
    for (const auto& [width, height] : kScreens)
        for (int n = 1; n <= 12; ++n) {
            SCOPED_TRACE("Level" + std::to_string(n) + " on " + std::to_string(width) + " x " + std::to_string(height));
            OpenContent(n, n, width, height);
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

                // Racing up to the line, the gate's posts stand below the ribbon.
                for (const float before : {game::RaceFramingTargets{}.lookAhead, 6.0f, 3.0f, 1.0f}) {
                    Frame(level.player.finish - before, speed);
                    for (const float side : {-1.5f, 1.5f})
                        EXPECT_LT(ScreenY({x + side, game::kFinishPostHeight, level.player.finish}), ribbonBottom)
                            << "the finish gate " << before << " ahead";
                }
            }
        }
}

// The tall pieces a player meets from the finish line on, as the top corners and the foot of each: the
// finish gate's posts, every level-end wall and the end object. Sizes as the track builds them.
struct TallPiece {
    std::string name;
    float z, height, halfWidth, depth;
};
std::vector<TallPiece> TallPieces(const game::LevelData& level) {
    std::vector<TallPiece> pieces{{"the finish gate", level.player.finish, game::kFinishPostHeight, 1.5f, 0}};
    for (const game::ObstacleData& o : level.player.levelEnd.obstacles)
        pieces.push_back({"the wall at z " + std::to_string(o.z), o.z, float(o.nbrboxes), 1, 1});
    pieces.push_back({"the end object", level.player.levelEnd.end, game::kEndWallHeight, 1, 1});
    return pieces;
}

// After the finish line the camera looks at the level-end area from the side: wherever the runner
// stands (just past the line, waiting at a wall or at the end object), no tall piece in the view reaches
// under the HUD, and every one still ahead stands on the ground above the ramp's keys, on a narrow and a
// wider phone.
TEST_F(FramingTest, TheLevelEndFramingKeepsEveryTallPieceBetweenTheHudAndTheRampKeys) {
    for (const auto& [width, height] : kScreens)
        for (int n = 1; n <= 12; ++n) {
            SCOPED_TRACE("Level" + std::to_string(n) + " on " + std::to_string(width) + " x " + std::to_string(height));
            OpenContent(n, n, width, height);
            const game::LevelData level = ContentLevel(n);
            engine::GameObject& camera = MainCamera().gameObject();
            const game::FollowPlayer& f = *camera.GetComponent<game::FollowPlayer>();
            const float hud = BoxOf("PlayerMarker").min.y;
            const float keys = BoxOf("RampKeys").max.y;
            std::vector<float> standing{level.player.finish + 1,
                                        level.player.levelEnd.end - game::runner::kRayDistance};
            for (const game::ObstacleData& o : level.player.levelEnd.obstacles)
                standing.push_back(o.z - game::runner::kRayDistance);
            const float x = level.player.x;
            bool nextSeen = false;
            for (const float z : standing) {
                camera.SetPosition({f.xZoomOffset, f.yZoomOffset, z + f.zZoomOffset});
                camera.SetEulerAngles(f.targetRotation);
                for (const TallPiece& p : TallPieces(level)) {
                    for (const float side : {-p.halfWidth, p.halfWidth})
                        for (const float back : {0.0f, p.depth}) {
                            const Vec3 top = MainCamera().WorldToScreenPoint({x + side, p.height, p.z + back});
                            if (top.z <= 0 || top.x < 0 || top.x > float(width)) continue;  // not in the view
                            EXPECT_LT(top.y, hud) << "the top of " << p.name << ", runner at " << z;
                        }
                    // A piece the runner has passed slides out of the view under the keys.
                    const Vec3 foot = MainCamera().WorldToScreenPoint({x, 0, p.z});
                    if (p.z < z || foot.z <= 0 || foot.x < 0 || foot.x > float(width)) continue;
                    EXPECT_GT(foot.y, keys) << "the foot of " << p.name << ", runner at " << z;
                }
                // The next wall ahead is always among the pieces in the view.
                for (const game::ObstacleData& o : level.player.levelEnd.obstacles)
                    if (o.z > z) {
                        const Vec3 top = MainCamera().WorldToScreenPoint({x, float(o.nbrboxes), o.z});
                        EXPECT_TRUE(top.z > 0 && top.x > 0 && top.x < float(width))
                            << "the wall at z " << o.z << ", runner at " << z;
                        nextSeen = true;
                        break;
                    }
            }
            EXPECT_EQ(nextSeen, !level.player.levelEnd.obstacles.empty());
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
