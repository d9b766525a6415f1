// Track pieces: diamonds taken by the boxes that touch them, the finish line and its runner.
#include "runner_track.h"

#include "engine/physics/collider.h"
#include "game/track/Pickup.h"

using game::testing::Journal;
using game::testing::RunnerTest;
using namespace game;

namespace {

// Counts the pickups left in the scene and puts down loose colliders, so a test can bring one
// chosen tag to a diamond. Each test describes a level, opens it with OpenTrack, which also runs
// its first frame, and then steps. The outcome is read from the event journal, the sound source's
// play count and the pickups that remain.
class PiecesTest : public RunnerTest {
protected:
    [[nodiscard]] int Diamonds() const {
        int n = 0;
        for (const auto& o : scene().objects())
            if (o->GetComponent<Pickup>()) ++n;
        return n;
    }
    /// A loose solid cube with this tag, put down at `at`.
    engine::GameObject& Visitor(const std::string& tag, engine::Vec3 at) {
        engine::GameObject& o = scene().CreateObject("Visitor");
        o.SetTag(tag);
        o.SetLocalPosition(at);
        o.AddComponent<engine::BoxCollider>();
        return o;
    }
};

}  // namespace

TEST_F(PiecesTest, ADiamondReactsOnlyToLetterBoxes) {
    struct Case {
        const char* what;
        std::string tag;  ///< empty: the runner's own collider
        bool gone;
        bool collected;
    };
    const Case cases[] = {
        {"a player's box", "BOX", true, true},
        {"an AI box", "BOXAI", true, false},
        {"the runner's collider", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelData level = EmptyTrack();
        level.player.diamonds = {{5, 0.5f}};
        OpenTrack(level);
        Journal journal(store);
        const int sounds = SoundSource().playCount();
        // The same place as the diamond {5, 0.5}, which is given as the way along z and then the
        // height.
        const engine::Vec3 spot{0, 0.5f, 5};
        if (c.tag.empty())
            Runner().SetPosition(spot);
        else
            Visitor(c.tag, spot);
        // Two frames rather than one: a diamond that was collected again in the second would make
        // the count 2 and fail.
        Step(2);
        EXPECT_EQ(Diamonds(), c.gone ? 0 : 1);
        EXPECT_EQ(journal.Count("OnCollectDiamond"), c.collected ? 1 : 0);
        EXPECT_EQ(SoundSource().playCount() - sounds, c.collected ? 1 : 0);
        if (c.collected) {
            EXPECT_EQ(SoundSource().lastClipName(), "diamond");
        }
    }
}

TEST_F(PiecesTest, ACollectedDiamondReportsItsPosition) {
    LevelData level = EmptyTrack();
    level.player.diamonds = {{5, 0.5f}};
    OpenTrack(level);
    engine::Vec3 reported;
    struct Probe {
        engine::Vec3* at;
        void Collect(engine::Vec3 p) { *at = p; }
    } probe{&reported};
    EventManager::OnCollectDiamond.Register<&Probe::Collect>(&probe);
    Visitor("BOX", {0, 0.5f, 5});
    Step();
    // The bus was handed the address of a local, so the registration is taken back before probe
    // goes out of scope.
    EventManager::OnCollectDiamond.Remove<&Probe::Collect>(&probe);
    EXPECT_EQ(reported, (engine::Vec3{0, 0.5f, 5}));
}

TEST_F(PiecesTest, ARidingStackTakesTheDiamondsItsBoxesReach) {
    struct Case {
        std::string word;
        int taken;
    };
    for (const Case& c : {Case{"A", 1}, Case{"AB", 2}, Case{"ABC", 3}}) {
        SCOPED_TRACE(c.word);
        LevelData level = EmptyTrack();
        // One diamond at the height of each box of a stack, and a fourth above the tallest. "AB"
        // rides with boxes at 1.5 and 0.5, takes the first two and leaves 4 - 2 = 2.
        level.player.diamonds = {{3, 0.5f}, {5, 1.5f}, {7, 2.5f}, {9, 3.5f}};
        OpenTrack(level);
        Journal journal(store);
        Type(c.word);
        Go();
        StepSeconds(3);
        EXPECT_EQ(journal.Count("OnCollectDiamond"), c.taken);
        EXPECT_EQ(Diamonds(), 4 - c.taken);
    }
}

TEST_F(PiecesTest, OnlyTheRunnerCrossingTheFinishLineRaisesTheLevelEnd) {
    LevelData level = EmptyTrack();
    level.player.finish = 3;
    OpenTrack(level);
    Journal journal(store);
    engine::GameObject& loose = Visitor("BOX", {0, 0.5f, 3});
    Step(2);
    EXPECT_EQ(journal.Count("OnLevelEnd"), 0) << "a box does not count";
    scene().Destroy(loose);

    Type("A");
    Go();
    StepSeconds(1.5);
    EXPECT_EQ(journal.Count("OnLevelEnd"), 1);
    EXPECT_TRUE(Controller().isLevelEnd);
    // The runner is still moving after the level end. Put back at z 0, it covers 6 units in 1.5 s
    // at speed 4 and passes the line at 3 again.
    Runner().SetPosition({0, 0.5f, 0});
    StepSeconds(1.5);
    EXPECT_EQ(journal.Count("OnLevelEnd"), 2) << "every crossing counts";
}
