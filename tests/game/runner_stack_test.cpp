// The player's stack: keys make boxes entering from below, the delete key takes the newest away,
// dropped boxes stay behind and the rest settle.
#include "runner_track.h"

using game::testing::Journal;
using game::testing::RunnerTest;
using namespace game;

namespace {

// Checks how boxes enter, leave and settle in the stack under the runner. The list runs from
// oldest to newest while the newest box stands lowest, so heights read from the list go down to
// 0.5 in steps of one. A key or the delete key shifts the others at once, but a drop followed by
// OnBoxDropped makes them wait and then glide down. Tests of that glide step to chosen moments in
// it.
class StackTest : public RunnerTest {
protected:
    void SetUp() override { OpenTrack(EmptyTrack()); }

    /// What the runner does at an obstacle: drop the `count` newest boxes, then announce it.
    void DropNewest(int count) {
        // Copied first because DropBox takes the box out of boxList, which would upset a loop
        // running over the list itself. The count must not exceed the stack's size.
        const std::vector<engine::Ref<Box>> newest(Stack().boxList.end() - count, Stack().boxList.end());
        for (const auto& b : newest) b->DropBox();
        EventManager::OnBoxDropped.Raise();
    }
};

}  // namespace

TEST_F(StackTest, EachKeyEntersAtTheBottomAndLiftsTheOlderBoxes) {
    Journal journal(store);
    Type("ABC");
    EXPECT_TRUE(HeightsAre({2.5f, 1.5f, 0.5f}));
    EXPECT_EQ(journal.Count("OnMovePlayerStack"), 3);
    for (int i = 0; i < 3; ++i) {
        const Box& box = BoxAt(i);
        const std::string letter(1, "ABC"[i]);
        EXPECT_EQ(box.backLetterText->text, letter);
        EXPECT_EQ(box.rightLetterText->text, letter);
        EXPECT_EQ(box.gameObject().parent(), &Runner()) << "rides with the runner";
        EXPECT_EQ(box.gameObject().Position().z, Runner().Position().z);
        EXPECT_TRUE(box.gameObject().CompareTag("BOX"));
        EXPECT_EQ(box.audioSource->playCount(), 1);
    }
    Step();
    EXPECT_EQ(BoxAt(0).myrenderer->materials.front(), BoxAt(0).startMat) << "a box shows its start look";
}

TEST_F(StackTest, DeleteWithAnEmptyStackDoesNothing) {
    Journal journal(store);
    const int sounds = SoundSource().playCount();
    InputManager::Instance()->SetCurrentKey(engine::kBackKey);
    EXPECT_EQ(Boxes(), 0);
    EXPECT_EQ(journal.Count("OnMovePlayerStack"), 0);
    EXPECT_EQ(SoundSource().playCount(), sounds);
}

TEST_F(StackTest, DeleteTakesTheNewestBoxAndTheRestSink) {
    Type("ABC");
    // A reference that notices destruction is needed here, as the box leaves the list at once but
    // its object is checked only after a step.
    const engine::Ref<engine::GameObject> c = BoxAt(2).gameObject().SelfRef();
    Journal journal(store);
    InputManager::Instance()->SetCurrentKey(engine::kBackKey);
    EXPECT_TRUE(HeightsAre({1.5f, 0.5f}));
    EXPECT_EQ(BoxAt(0).backLetterText->text, "A");
    EXPECT_EQ(journal.Count("OnMovePlayerStack"), 1);
    EXPECT_EQ(SoundSource().lastClipName(), "collect");
    Step();
    EXPECT_FALSE(c) << "the removed box is destroyed";
}

TEST_F(StackTest, DroppedBoxesStayBehindAndTheRestSettleAfterTheWait) {
    Type("ABCD");
    Box& c = BoxAt(2);
    Box& d = BoxAt(3);
    Go();
    DropNewest(2);
    EXPECT_EQ(c.gameObject().parent(), nullptr);
    EXPECT_EQ(Boxes(), 2);

    StepSeconds(0.15);
    EXPECT_TRUE(HeightsAre({3.5f, 2.5f})) << "still waiting";
    StepSeconds(0.15);  // 0.3 s: half way down
    // The oldest box is going from 3.5 to 1.5, two slots for two dropped boxes, so half way is
    // 2.5.
    EXPECT_TRUE(HeightsAre({2.5f, 1.5f}));
    StepSeconds(0.15);
    EXPECT_TRUE(HeightsAre({1.5f, 0.5f}));

    EXPECT_FLOAT_EQ(c.gameObject().Position().y, 1.5f);
    EXPECT_FLOAT_EQ(d.gameObject().Position().y, 0.5f);
    EXPECT_FLOAT_EQ(c.gameObject().Position().z, 0) << "left where it was while the runner moved on";
    EXPECT_GT(Runner().Position().z, 1.5f);
    EXPECT_FLOAT_EQ(BoxAt(0).gameObject().Position().z, Runner().Position().z);
}

TEST_F(StackTest, ABoxDroppedDuringItsWaitDoesNotMove) {
    Type("ABC");
    Box& b = BoxAt(1);
    DropNewest(1);
    StepSeconds(0.1);
    b.DropBox();
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(b.gameObject().Position().y, 1.5f);
    // The wait began with two boxes left, but A sinks to the slot of a stack of one: the count is
    // read when the wait ends.
    EXPECT_TRUE(HeightsAre({0.5f}));
}

TEST_F(StackTest, TwoQuickDropsEachSettleToTheCountWhenTheirWaitEnds) {
    Type("ABCD");
    DropNewest(1);
    StepSeconds(0.1);
    DropNewest(1);
    StepSeconds(0.2);  // 0.3 s after the first: its tween is half way to the slots of two boxes
    // With C gone as well, A heads from 3.5 to 1.5 and is at 2.5 half way. Had the target been
    // fixed at the first drop, with three boxes left, A would be at 3.0.
    EXPECT_TRUE(HeightsAre({2.5f, 1.5f}));
    StepSeconds(0.3);
    EXPECT_TRUE(HeightsAre({1.5f, 0.5f}));
}

TEST_F(StackTest, DropBoxOutsideTheStackDoesNothing) {
    Type("AB");
    Box& b = BoxAt(1);
    b.DropBox();
    // The first drop already cleared the parent, so a second one could not be noticed; giving the
    // box a parent again makes any further detaching visible.
    b.gameObject().SetParent(&Runner(), true);  // whatever holds it, a second drop leaves it alone
    b.DropBox();
    EXPECT_EQ(b.gameObject().parent(), &Runner());
    EXPECT_EQ(Boxes(), 1);
}

TEST_F(StackTest, AfterTheLevelEndKeysStillMakeBoxesButOlderBoxesStayPut) {
    Type("AB");
    EventManager::OnLevelEnd.Raise();
    Type("C");
    // B is no longer lifted, so the new box C shares its height of 0.5.
    EXPECT_TRUE(HeightsAre({1.5f, 0.5f, 0.5f}));
    InputManager::Instance()->SetCurrentKey(engine::kBackKey);
    EXPECT_TRUE(HeightsAre({1.5f, 0.5f}));
    DropNewest(1);
    StepSeconds(0.5);
    EXPECT_TRUE(HeightsAre({0.5f})) << "boxes still settle after a drop";
}

TEST_F(StackTest, AKeyDuringTheSettleSeatsTheBoxesForGood) {
    Type("ABC");
    DropNewest(1);
    StepSeconds(0.3);  // A and B are on their way down
    // Half way down, A is at 2.0 and B at 1.0. The key seats them at 2.5 and 1.5 above D, and the
    // unfinished glide must not pull them back to 1.5 and 0.5.
    Type("D");
    StepSeconds(0.3);
    EXPECT_TRUE(HeightsAre({2.5f, 1.5f, 0.5f}));
}
