// Where a run ends: a runner too low for a wall after the finish line comes to rest 0.7 before its
// face, or up to 0.1 nearer where its last step carried it, and wins only on a tile. The level check
// takes a bonus tile only if it lies under that whole stretch: then the run ends on it whatever the
// speed and the frame length, and a tile the check refuses leaves a run that never ends.
#include "runner_track.h"

#include "game/level/LevelCheck.h"

using game::testing::RunnerTest;
using namespace game;

namespace {

class RestTest : public RunnerTest {
protected:
    static constexpr float kWall = 12.02f;  ///< the face of a level-end wall no run in these cases passes

    /// Both tracks: the finish line at 8, then the wall, with `tile` before it.
    static LevelData WallAfterFinish(BonusData tile, float speed) {
        LevelData level = EmptyTrack();
        level.words = "AB,BA";
        level.player.speed = speed;
        level.player.finish = 8;
        level.player.levelEnd = {{{kWall, 5}}, {tile}, 20};
        level.ai = level.player;
        level.ramp.letters = {"A"};
        return level;
    }

    /// Whether the check refuses `level`; the tile must be its only reason.
    static bool Refused(const LevelData& level) {
        bool refused = false;
        for (const LevelProblem& p : CheckLevel(level)) {
            if (!p.refused) continue;
            refused = true;
            EXPECT_NE(p.text.find("levelEnd.bonus: a run with"), std::string::npos) << p.text;
        }
        return refused;
    }

    /// Runs a two-box stack at frames of `dt` seconds from just before the finish line, started so that
    /// its first step within the ray's reach of the wall ends `late` of a step past the nominal stop;
    /// whether its run ends within 20 s.
    bool RunEnds(float speed, double dt, float late) {
        const float step = speed * static_cast<float>(dt);
        const float stop = RestingZ(kWall) + late * step;
        Runner().SetPosition({0, 0.5f, stop - step * std::ceil((stop - 7) / step)});
        Type("AB");
        Go();
        for (double t = 0; t < 20; t += dt) {
            if (Controller().isLevelFinish) return true;
            runtime().Step(dt);
        }
        EXPECT_TRUE(Controller().isLevelEnd) << "crossed the finish line";
        return false;
    }
};

}  // namespace

TEST_F(RestTest, ATileTheCheckTakesEndsEveryRunAndOneItRefusesLeavesARunThatNeverEnds) {
    struct Case {
        const char* what;
        BonusData tile;
        bool taken;
    };
    const Case cases[] = {
        {"a tile ending 0.01 past the nominal stop", {10.5f, 0.83f}, false},
        {"a tile starting 0.04 before the stop", {11.28f, 2}, true},
        {"a tile just covering the stretch of the stop", {11.315f, 0.11f}, true},
        {"a tile starting just past the nominal stop", {11.33f, 2}, false},
    };
    const float speeds[] = {1, 4, 6.9f};
    const double frames[] = {1.0 / 60, 1.0 / 30, 0.1};
    const float lates[] = {0.1f, 0.9f};
    for (const Case& c : cases) {
        const LevelData level = WallAfterFinish(c.tile, 4);
        EXPECT_EQ(Refused(level), !c.taken) << c.what;
        bool everyRunEnds = true;
        for (float speed : speeds)
            for (double dt : frames)
                for (float late : lates) {
                    SCOPED_TRACE(std::string(c.what) + " at speed " + std::to_string(speed) + ", frames of " +
                                 std::to_string(dt) + " s, " + std::to_string(late) + " of a step late");
                    OpenTrack(WallAfterFinish(c.tile, speed));
                    const bool ends = RunEnds(speed, dt, late);
                    const float z = Runner().Position().z;
                    EXPECT_GE(z, RestingZ(kWall) - 1e-3f) << "rests within the ray's reach of the wall";
                    EXPECT_LE(z, FarthestRestZ(kWall) + 1e-3f) << "rests no nearer than its last step may carry it";
                    EXPECT_TRUE(ends || !c.taken) << "stands at z " << z;
                    everyRunEnds = everyRunEnds && ends;
                }
        EXPECT_EQ(everyRunEnds, c.taken) << c.what;
    }
}
