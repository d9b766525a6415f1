// The runner: riding on its stack, paying obstacles in boxes, and the two ways its level ends.
#include "drawn_bounds.h"
#include "runner_track.h"

#include "engine/core/check.h"
#include "engine/physics/collider.h"
#include "game/core/Progress.h"

using game::testing::DrawnBlocks;
using game::testing::Journal;
using game::testing::NoneStandsIn;
using game::testing::RunnerTest;
using namespace game;
using State = CharacterController::State;

namespace {

// Plays short levels frame by frame and checks when the runner moves, halts, wins, loses or falls.
// A test builds its LevelData, opens it, puts letters under the runner with Type, sends it on with
// Go and then steps the scene. A Journal made once the track is open counts the events and store
// writes of that run. Before the finish line an obstacle weighs its price against the stack and
// can leave the runner IDLE; past the line, the same meeting can win the level instead.
class MovementTest : public RunnerTest {
protected:
    /// A track with one obstacle at z 3 asking for `nbrboxes`.
    static LevelData OneObstacle(int nbrboxes) {
        LevelData level = EmptyTrack();
        level.player.obstacles = {{3, nbrboxes}};
        return level;
    }
    /// A finish line at z 2 and a level-end area with one obstacle at z 8 asking for 9 boxes, an end
    /// wall at z 12, and the given bonus tiles.
    static LevelData LevelEnd(std::vector<BonusData> bonus) {
        LevelData level = EmptyTrack();
        level.player.finish = 2;
        // Nine is more than the two boxes these tests type, so the stack cannot pay here unless a
        // test replaces the obstacle.
        level.player.levelEnd.obstacles = {{8, 9}};
        level.player.levelEnd.bonus = std::move(bonus);
        level.player.levelEnd.end = 12;
        return level;
    }
    [[nodiscard]] float Z() const { return Runner().Position().z; }
    [[nodiscard]] engine::GameObject& FirstObstacle() const { return Named("Obstacle"); }
};

}  // namespace

// A step longer than the ray's reach would pass an obstacle unseen; the game never takes one.
TEST_F(MovementTest, AStepPastTheRaysReachIsAMistakeThatStops) {
    // Without checks the oversized step would not abort, and the death expectation below would
    // fail.
    if (!engine::kChecksOn) GTEST_SKIP() << "checks are off in this build (configure with SPELLRACE_ASSERTS=ON)";
    OpenTrack(LevelEnd({{5, 3}}));
    Step();
    // Dividing by the frame time turns a distance into a speed: one frame at this speed covers 1.1
    // ray lengths, just over the limit.
    const float past = 1.1f * runner::kRayDistance / static_cast<float>(scene().deltaTime());  // units per second
    EXPECT_DEATH_IF_SUPPORTED(runner::StepForward(Runner(), past), "a runner's step is longer than its ray's reach");
}

TEST_F(MovementTest, TheRunnerWaitsForTheFirstWord) {
    OpenTrack(EmptyTrack());
    Type("AB");
    // Letters alone do not start the runner, and neither do these two events, although the stack
    // is no longer empty.
    EventManager::OnStopPlayer.Raise();
    EventManager::OnBoxDropped.Raise();
    StepSeconds(1);
    EXPECT_EQ(Z(), 0);
    EXPECT_EQ(Controller().currentState, State::IDLE);
    Go();
    Step();
    EXPECT_FLOAT_EQ(Z(), kFrameStep);
    EXPECT_TRUE(Controller().IsSurfing());
}

TEST_F(MovementTest, AnObstacleLetsOnlyAHigherStackPass) {
    struct Case {
        int nbrboxes;
        std::string word;
        bool stops;
        std::string left;  ///< letters still under the runner
    };
    const Case cases[] = {
        {3, "ABC", true, "ABC"},  // equal is not enough
        {3, "ABCD", false, "A"},  // the three newest go, the oldest letter stays
        {0, "A", false, "A"},     // nothing asked, nothing taken, still passed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("nbrboxes " + std::to_string(c.nbrboxes) + ", word " + c.word);
        OpenTrack(OneObstacle(c.nbrboxes));
        Journal journal(store);
        Type(c.word);
        Go();
        ASSERT_TRUE(StepUntil([&] {
            return Controller().currentState == State::IDLE || Boxes() != int(c.word.size()) ||
                   journal.Count("OnBoxDropped") > 0;
        }));
        if (c.stops) {
            const float stoppedAt = Z();
            StepSeconds(0.5);
            EXPECT_EQ(Z(), stoppedAt);
            EXPECT_GE(stoppedAt, 3 - CharacterController::kRayDistance - 1e-4f) << "within the ray's reach";
            EXPECT_LE(stoppedAt, 3 - CharacterController::kRayDistance + kFrameStep);
            EXPECT_TRUE(Controller().IsSurfing()) << "stopping at an obstacle leaves the surf flag";
            EXPECT_EQ(journal.Count("OnBoxDropped"), 0);
            EXPECT_TRUE(FirstObstacle().CompareTag("OBSTACLE"));
        } else {
            const float before = Z();
            Step();  // the frame that meets the obstacle
            EXPECT_FLOAT_EQ(Z(), before + kFrameStep) << "passes and advances in the same frame";
            EXPECT_EQ(journal.Count("OnBoxDropped"), 1);
            EXPECT_TRUE(FirstObstacle().CompareTag("Untagged"));
            StepSeconds(1);
            EXPECT_GT(Z(), 4) << "rides on";
            EXPECT_EQ(journal.Count("OnBoxDropped"), 1) << "a passed obstacle is never handled again";
        }
        std::string left;
        for (const auto& b : Stack().boxList) left += b->backLetterText->text;
        EXPECT_EQ(left, c.left);
    }
}

// The ray sees a wall only within its reach, so a long step could carry the stack into the wall's face
// before it looks; the runner waits, and gives up boxes, with its stack's front in front of the face.
TEST_F(MovementTest, BoxesAndTheWaitingRunnerStayInFrontOfTheWallsFace) {
    const struct {
        float step;  ///< the runner's way in one frame
        std::string word;
        bool stops;
    } cases[] = {
        {kFrameStep, "AB", true},
        {0.45f, "AB", true},
        {0.69f, "AB", true},
        {0.69f, "ABCD", false},  // the three boxes given up stay where the runner stood
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step) + ", word " + c.word);
        OpenTrack(OneObstacle(3));
        Controller()._moveSpeed = c.step / static_cast<float>(kDt);
        Journal journal(store);
        Type(c.word);
        Go();
        ASSERT_TRUE(
            StepUntil([&] { return Controller().currentState == State::IDLE || journal.Count("OnBoxDropped") > 0; }));
        const float face = FirstObstacle().GetComponent<engine::BoxCollider>()->WorldBounds().min.z;
        for (const engine::GameObject* box : scene().FindObjectsWithTag("BOX")) {
            if (!c.stops && box->parent()) continue;  // the stack itself rides on over the paid wall
            EXPECT_LE(box->Position().z + runner::kBoxHalfDepth, face - runner::kWallGap + 1e-4f) << box->name;
        }
        if (c.stops) {
            EXPECT_GE(Z(), face - CharacterController::kRayDistance) << "the wall is still in the ray's reach";
        }
    }
}

// A paid wall opens where the stack passes, so that the stack comes down at its own times while it is
// still over the wall: the boxes 0.2 s after the drop, landing at 0.4 s, the avatar from 0.25 s to
// 0.45 s, and a key (the player stopped over the wall to spell) re-seats the stack at once. No box nor
// the avatar ever stands in what is left of the wall, which stays on either side of the lane.
TEST_F(MovementTest, APaidWallOpensForTheStackThatComesDownOverIt) {
    const struct {
        const char* name;
        std::string keys;  ///< typed 0.1 s after the drop, stopped over the wall; "-" takes the newest box back
        std::vector<float> seated;  ///< the heights right after the first key
        std::vector<float> settled;
    } cases[] = {
        {"riding straight over", "", {}, {1.5f, 0.5f}},
        {"a word spelt over the wall", "FG", {2.5f, 1.5f, 0.5f}, {3.5f, 2.5f, 1.5f, 0.5f}},
        {"a word spelt and a letter taken back", "FG-", {2.5f, 1.5f, 0.5f}, {2.5f, 1.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenTrack(OneObstacle(3));
        Journal journal(store);
        Type("ABCDE");
        Go();
        ASSERT_TRUE(StepUntil([&] { return journal.Count("OnBoxDropped") > 0; }));
        const double dropped = scene().time();
        const engine::GameObject& wall = FirstObstacle();
        const engine::Aabb solid = wall.GetComponent<engine::BoxCollider>()->WorldBounds();
        const std::vector<engine::Aabb> left = DrawnBlocks(wall);
        ASSERT_EQ(left.size(), 2u) << "a piece either side of the lane";
        for (const engine::Aabb& piece : left) {
            const float lane = Runner().Position().x, half = runner::kPassageWidth * 0.5f;
            EXPECT_TRUE(piece.max.x <= lane - half + 1e-3f || piece.min.x >= lane + half - 1e-3f)
                << "beside the opening";
            EXPECT_NEAR(piece.max.z - piece.min.z, solid.max.z - solid.min.z, 0.01f) << "the wall's whole depth";
            EXPECT_NEAR(piece.max.y, solid.max.y, 0.05f) << "the wall's whole height";
        }
        const engine::GameObject& body =
            Avatar().GetComponentInChildren<engine::MeshRenderer>()->gameObject();  // its stand-in
        const auto bodies = [&] {
            std::vector<const engine::GameObject*> out{&body};
            for (const auto& b : Stack().boxList) out.push_back(&b->gameObject());
            return out;
        };
        const double wait = 0.2 - kDt * 0.5, land = 0.4 + kDt * 0.5;
        bool spelt = false;
        while (Z() < solid.max.z + 3) {
            Step();
            ASSERT_TRUE(NoneStandsIn(wall, bodies()));
            const double since = scene().time() - dropped;
            if (c.keys.empty()) {
                SCOPED_TRACE(std::to_string(since) + " s after the drop");
                const float avatar = Avatar().Position().y;
                if (since < wait) {
                    ASSERT_TRUE(HeightsAre({4.5f, 3.5f}));
                }
                if (since > land) {
                    ASSERT_TRUE(HeightsAre({1.5f, 0.5f}));
                }
                if (since < wait + 0.05) {
                    ASSERT_NEAR(avatar, 5.1f, 1e-4f);
                }
                if (since > land + 0.05) {
                    ASSERT_NEAR(avatar, 2.1f, 1e-4f);
                }
            } else if (!spelt && since >= 0.1 - 1e-9) {
                spelt = true;
                EventManager::OnStopPlayer.Raise();
                Type(c.keys.substr(0, 1));
                EXPECT_TRUE(HeightsAre(c.seated)) << "at once";
                EXPECT_NEAR(Avatar().Position().y, static_cast<float>(c.seated.size()) + 0.1f, 1e-4f) << "at once";
                for (char k : c.keys.substr(1)) {
                    StepSeconds(0.1);
                    if (k == '-')
                        EventManager::OnDeleteKey.Raise();
                    else
                        Type(std::string(1, k));
                    ASSERT_TRUE(NoneStandsIn(wall, bodies())) << "after key " << k;
                }
                for (int i = 0; i < 30; ++i) {  // long enough for every slide a key or the drop starts
                    Step();
                    ASSERT_TRUE(NoneStandsIn(wall, bodies()));
                }
                Go();
            }
        }
        EXPECT_EQ(spelt, !c.keys.empty());
        EXPECT_TRUE(HeightsAre(c.settled));
        EXPECT_NEAR(Avatar().Position().y, static_cast<float>(c.settled.size()) + 0.1f, 1e-4f);
    }
}

TEST_F(MovementTest, AStoppedRunnerGivenARejectedWordStopsAgainInTheNextFrame) {
    OpenTrack(OneObstacle(2));
    Type("AB");
    Go();
    ASSERT_TRUE(StepUntil([&] { return Controller().currentState == State::IDLE; }));
    const float stoppedAt = Z();
    Go();  // a rejected word: the stack is not empty, so the runner is sent on again
    EXPECT_EQ(Controller().currentState, State::MOVING);
    Step();
    EXPECT_EQ(Controller().currentState, State::IDLE);
    // The position is exactly the same because the obstacle is looked for before the step is made:
    // two boxes against a price of two halt the runner without any advance.
    EXPECT_EQ(Z(), stoppedAt);
    Type("C");
    Go();
    StepSeconds(0.5);
    EXPECT_GT(Z(), 3) << "one more box lets it pass";
    // Three boxes beat the price of two, and paying it leaves 3 - 2 = 1.
    EXPECT_EQ(Boxes(), 1);
}

TEST_F(MovementTest, AnEndWallBeforeTheFinishLineChangesNothing) {
    LevelData level = EmptyTrack();
    // Both the end wall and a bonus tile are laid, so what withholds the win is that the finish
    // line has not been crossed.
    level.player.levelEnd.end = 3;
    level.player.levelEnd.bonus = {{0, 5}};
    OpenTrack(level);
    Journal journal(store);
    Type("A");
    Go();
    StepSeconds(1.5);
    EXPECT_GT(Z(), 4) << "rode through";
    EXPECT_FALSE(Controller().isLevelFinish);
    EXPECT_EQ(journal.Count("OnLevelFinish"), 0);
}

// The next level number is held at the largest value the store can hold instead of wrapping round to
// a negative one (which would start the game over at Level 1).
TEST_F(MovementTest, AWinAtTheLargestStoredLevelKeepsIt) {
    constexpr int kMax = 2147483647;
    for (const auto& [stored, next] : {std::pair{kMax - 1, kMax}, std::pair{kMax, kMax}}) {
        store = {};
        store.SetInt(kCurrentLevelKey.name, stored);
        OpenTrack(LevelEnd({{5, 3}}));
        Type("AB");
        Go();
        ASSERT_TRUE(StepUntil([&] { return Controller().isLevelFinish; })) << stored;
        EXPECT_EQ(store.GetInt(kCurrentLevelKey.name, 1), next) << stored;
        EXPECT_EQ(Controller().currentLevel, next) << stored;
    }
}

TEST_F(MovementTest, AfterTheFinishATooLowStackOverABonusTileWinsInThatFrame) {
    store.SetInt(kCurrentLevelKey.name, 4);
    OpenTrack(LevelEnd({{5, 3}}));
    Journal journal(store);
    Type("AB");
    Go();
    ASSERT_TRUE(StepUntil([&] { return Controller().isLevelEnd; }));
    EXPECT_EQ(CountLogs("LevelEndHandler"), 1);
    ASSERT_TRUE(StepUntil([&] { return journal.Count("OnLevelFinish") > 0; }));
    // The write is saved at the end of its frame, with the rest of the frame's writes.
    EXPECT_EQ(journal.Only({"set", "save", "OnLevelFinish", "OnLevelSuccess"}),
              (std::vector<std::string>{"set CURRENT_LEVEL=5", "OnLevelFinish", "OnLevelSuccess", "save"}));
    EXPECT_TRUE(Controller().isLevelFinish);
    EXPECT_EQ(Controller().currentState, State::MOVING);
    EXPECT_EQ(Boxes(), 2) << "nothing dropped";
    const float wonAt = Z();
    EXPECT_GT(wonAt, 8 - CharacterController::kRayDistance - kFrameStep);
    Go();
    StepSeconds(1);
    EXPECT_EQ(Z(), wonAt) << "never moves again";
    EXPECT_EQ(journal.Count("OnLevelFinish"), 1);
}

TEST_F(MovementTest, AfterTheFinishWithoutABonusTileTheRunnerStandsAndKeepsLooking) {
    OpenTrack(LevelEnd({}));
    Journal journal(store);
    Type("AB");
    Go();
    StepSeconds(3);
    const float standing = Z();
    StepSeconds(1);
    EXPECT_EQ(Z(), standing);
    EXPECT_LT(standing, 8);
    EXPECT_EQ(Controller().currentState, State::MOVING);
    EXPECT_FALSE(Controller().isLevelFinish);
    EXPECT_EQ(journal.Count("OnLevelFinish"), 0);
    EXPECT_FALSE(store.HasKey(kCurrentLevelKey.name));
}

TEST_F(MovementTest, TheEndWallOverABonusTileWinsAndTheRunnerStillMakesItsStep) {
    LevelData level = LevelEnd({{9, 3}});
    level.player.levelEnd.obstacles = {{5, 1}};  // passed, leaving one box
    OpenTrack(level);
    Journal journal(store);
    Type("AB");
    Go();
    ASSERT_TRUE(StepUntil([&] { return Z() > 12 - CharacterController::kRayDistance - 2 * kFrameStep; }));
    ASSERT_EQ(journal.Count("OnLevelFinish"), 0);
    float before = Z();
    while (journal.Count("OnLevelFinish") == 0) {
        before = Z();
        Step();
    }
    EXPECT_FLOAT_EQ(Z(), before + kFrameStep);
    EXPECT_EQ(Boxes(), 1);
    EXPECT_EQ(store.GetInt(kCurrentLevelKey.name, 0), 2);
}

TEST_F(MovementTest, TheAIFinishingFirstLosesTheLevelForGood) {
    OpenTrack(EmptyTrack());
    Journal journal(store);
    // Starts as true so that the check below passes only if the probe really ran and saw false.
    bool gameOverAtFail = true;
    struct Probe {
        bool* seen;
        void Fail() { *seen = GameManager::Instance()->isGameOver; }
    } probe{&gameOverAtFail};
    EventManager::OnLevelFail.Register<&Probe::Fail>(&probe);
    Type("A");
    Go();
    StepSeconds(0.5);
    const float at = Z();
    EventManager::OnLevelEndAI.Raise();
    // The probe lives on this function's stack, so it must be unregistered before the function
    // returns or the event would keep a dangling pointer.
    EventManager::OnLevelFail.Remove<&Probe::Fail>(&probe);
    EXPECT_FALSE(gameOverAtFail) << "OnLevelFail comes before the game is over";
    EXPECT_TRUE(GameManager::Instance()->isGameOver);
    EXPECT_EQ(Controller()._moveSpeed, 0);
    EXPECT_FALSE(Controller().IsSurfing());
    EXPECT_EQ(Controller().currentState, State::MOVING) << "the state is left alone";
    Go();
    StepSeconds(1);
    EXPECT_EQ(Z(), at);
    EventManager::OnLevelEndAI.Raise();
    // The failure is not latched: a second OnLevelEndAI raises OnLevelFail again even though the
    // game is already over.
    EXPECT_EQ(journal.Count("OnLevelFail"), 2) << "once per OnLevelEndAI";
}

TEST_F(MovementTest, FallHandsTheRunnerToPhysics) {
    OpenTrack(EmptyTrack());
    Type("A");
    Go();
    Step();
    EventManager::OnLevelEndFall.Raise();
    const CharacterController& cc = Controller();
    EXPECT_EQ(CountLogs("FALL"), 1);
    EXPECT_TRUE(cc.isFalling);
    EXPECT_FALSE(cc.IsSurfing());
    EXPECT_EQ(cc.currentState, State::MOVING);
    // Gravity on, kinematic off and a solid collider belong together: a kinematic body would
    // ignore gravity, and a trigger would pass through the ground.
    EXPECT_TRUE(cc.rb->useGravity);
    EXPECT_FALSE(cc.rb->isKinematic);
    EXPECT_FALSE(cc.collider->isTrigger());
    // The push is three units per second down and one forward.
    EXPECT_EQ(cc.rb->velocity, (engine::Vec3{0, -3, 1}));
    const float y = Runner().Position().y;
    Step();
    EXPECT_LT(Runner().Position().y, y);
}
