// The AI avatar on top of the column, its trail and poses, and the AI's finish line.
#include "ai_track.h"

#include "engine/render/avatar_pose.h"

using namespace game;
using game::testing::AILevel;
using game::testing::AITest;
using game::testing::PlainTrack;

class AIAvatarTest : public AITest {
protected:
    void SetUp() override {
        OpenAI(AILevel("AB", PlainTrack()));
        Step();
    }
    /// The race is on without the AI typing by itself.
    void StartRace() { game().isGameStarted = true; }
    // Objects waiting to be destroyed are still in the scene's list, so they are left out of the
    // count.
    [[nodiscard]] int Confetti() const {
        int n = 0;
        for (const auto& o : scene().objects())
            if (o->name == "ConfettiRain" && !o->IsDestroyPending()) ++n;
        return n;
    }
};

TEST_F(AIAvatarTest, ANewBoxLiftsTheAvatarOntoTheColumnAtOnce) {
    StartRace();
    TypeAIWord("ABC");
    // The avatar stands 0.1 above a column of boxes one unit high each: three boxes give 3.1, and
    // an empty column 0.1.
    EXPECT_FLOAT_EQ(AvatarHeight(), 3.1f);
    TypeAI("D");
    // No frame has passed since the letter was typed, so the lift cannot be the work of the frame
    // step.
    EXPECT_FLOAT_EQ(AvatarHeight(), 4.1f);
    EXPECT_FLOAT_EQ(avatar().gameObject().Position().x, runner().Position().x);
    Step();
    EXPECT_TRUE(anim().GetBool(engine::pose::kSurfing));
    EXPECT_TRUE(TrailOn());
}

TEST_F(AIAvatarTest, AfterADropTheAvatarComesDownWithTheColumnAndItsTrailStaysOn) {
    StartRace();
    TypeAIWord("ABCD");
    Step();
    // Leaves one box, so the avatar has to come down from 4.1 to 1.1, but only after a wait in
    // which its height holds.
    DropNewest(3);
    EXPECT_FALSE(TrailOn()) << "the drop switches the trail off";
    // In every later frame the frame step turns it back on while a box remains.
    for (int i = 0; i < 15; ++i) {
        Step();
        EXPECT_FLOAT_EQ(AvatarHeight(), 4.1f) << "frame " << i;
        EXPECT_TRUE(TrailOn());
    }
    StepSeconds(0.1);
    EXPECT_LT(AvatarHeight(), 4.1f);
    EXPECT_GT(AvatarHeight(), 1.1f);
    StepSeconds(0.15);
    EXPECT_FLOAT_EQ(AvatarHeight(), 1.1f);
    EXPECT_TRUE(TrailOn());
}

TEST_F(AIAvatarTest, TheDropSequenceAloneSwitchesTheTrailBackOnAfterTheSlideBegins) {
    // Before the race the frame step leaves the trail alone, so only the sequence moves it.
    TypeAIWord("ABCD");
    DropNewest(3);
    // The drop switched the trail off and the sequence is still waiting. By 0.4 s the slide has
    // begun with the trail on, and by 0.5 s it is over.
    StepSeconds(0.3);
    EXPECT_FALSE(TrailOn());
    StepSeconds(0.1);
    EXPECT_TRUE(TrailOn());
    EXPECT_GT(AvatarHeight(), 1.1f) << "the slide is still under way";
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(AvatarHeight(), 1.1f);
}

TEST_F(AIAvatarTest, ANewBoxDuringTheSettlingCancelsTheSlide) {
    struct Case {
        const char* name;
        double newBoxAfter;  ///< seconds after the drop
    };
    for (const Case& c : {Case{"during the wait", 0.1}, Case{"during the slide", 0.35}}) {
        SCOPED_TRACE(c.name);
        // Each case opens the level anew, so that it starts with an empty column and no sequence
        // left from the case before.
        OpenAI(AILevel("AB", PlainTrack()));
        Step();
        TypeAIWord("ABCD");
        DropNewest(3);
        StepSeconds(c.newBoxAfter);
        TypeAI("E");
        // One box was left and one is new, which makes 2.1. A slide that went on would still bring
        // the avatar down to 1.1 within the second that follows.
        EXPECT_FLOAT_EQ(AvatarHeight(), 2.1f);
        StepSeconds(1);
        EXPECT_FLOAT_EQ(AvatarHeight(), 2.1f);
    }
}

TEST_F(AIAvatarTest, BeforeTheRaceTheAvatarNeverSurfs) {
    TypeAIWord("ABC");
    StepSeconds(1);
    EXPECT_FALSE(anim().GetBool(engine::pose::kSurfing));
    EXPECT_FALSE(TrailOn());
    // The boxes were there all along, so the start of the race is the only thing that changes
    // before the pose does.
    StartRace();
    Step();
    EXPECT_TRUE(anim().GetBool(engine::pose::kSurfing));
}

TEST_F(AIAvatarTest, AnEmptyColumnMeansNoSurfing) {
    StartRace();
    TypeAI("A");
    Step();
    // Makes sure the avatar was surfing, or the checks after the drop would pass without showing
    // any change.
    ASSERT_TRUE(anim().GetBool(engine::pose::kSurfing));
    DropNewest(1);
    StepSeconds(1);
    EXPECT_FALSE(anim().GetBool(engine::pose::kSurfing));
    EXPECT_FALSE(TrailOn());
    EXPECT_FLOAT_EQ(AvatarHeight(), 0.1f);
}

TEST_F(AIAvatarTest, AfterTheFinishThePoseIsFrozen) {
    StartRace();
    TypeAIWord("AB");
    Step();
    ASSERT_TRUE(TrailOn());
    EventManager::OnLevelFinishAI.Raise();
    EXPECT_FALSE(anim().GetBool(engine::pose::kSurfing));
    EXPECT_TRUE(anim().GetBool(engine::pose::kWin));
    EXPECT_EQ(Confetti(), 1);

    // With boxes the frame step would surf again; with none it would put the trail out.
    StepSeconds(0.5);
    EXPECT_FALSE(anim().GetBool(engine::pose::kSurfing));
    // Goes over a copy of the list, so the loop is not disturbed if dropping a box takes it out of
    // boxList.
    for (const auto& b : std::vector(stack().boxList)) b->DropBox();
    StepSeconds(0.5);
    // The column is empty, yet the trail is still on, so the frame step no longer acts on it.
    EXPECT_TRUE(TrailOn());
    // 0.5, 0.5 and 2.1 make 3.1 s since the finish, just past the life of the confetti.
    StepSeconds(2.1);
    EXPECT_EQ(Confetti(), 0) << "confetti lasts 3 s";
}

TEST_F(AIAvatarTest, EveryEntryOfTheRunnerIntoItsFinishLineEndsTheRaceAgain) {
    TrackData t = PlainTrack();
    t.finish = 2;
    OpenAI(AILevel("AB", t));
    Step();
    TypeAIWord("AB");
    // A box carries no runner marker: it crosses unnoticed.
    engine::GameObject& box = stack().boxList[0]->gameObject();
    stack().boxList[0]->DropBox();
    // The same spot the runner is put on below, so what differs is the object and not the place.
    box.SetPosition({-3, 0.5f, 2});
    Step();
    EXPECT_EQ(bus.Count("OnLevelEndAI"), 0);

    runner().SetPosition({-3, 0.5f, 2});
    Step();
    EXPECT_EQ(bus.Count("OnLevelEndAI"), 1);
    EXPECT_TRUE(avatar().isLevelEnd);
    EXPECT_TRUE(ai().isLevelEnd);
    EXPECT_EQ(Confetti(), 1);

    runner().SetPosition({-3, 0.5f, 5});
    // The step while the runner is outside is needed: without it the scene would never see the
    // runner leave, and the return would not count as a new entry.
    Step();
    runner().SetPosition({-3, 0.5f, 2});
    Step();
    EXPECT_EQ(bus.Count("OnLevelEndAI"), 2);
    // The first shower is only a few frames old, so both are alive at once.
    EXPECT_EQ(Confetti(), 2);
}

TEST_F(AIAvatarTest, ThePlayerFinishingFirstPlaysTheDefeatAndEndsTheFrameStep) {
    StartRace();
    TypeAIWord("AB");
    Step();
    ASSERT_TRUE(anim().GetBool(engine::pose::kSurfing));
    EventManager::OnLevelEnd.Raise();
    EXPECT_TRUE(game().isGameOverAI);
    EXPECT_FALSE(anim().GetBool(engine::pose::kSurfing));
    EXPECT_EQ(anim().TriggerCount(engine::pose::kDefeat), 1);
    // The column still has its boxes, so a frame step that was still running would set the surfing
    // pose again here.
    Step();
    EXPECT_FALSE(anim().GetBool(engine::pose::kSurfing));
    EXPECT_EQ(Confetti(), 0) << "no celebration";
}
