// The player's stack, as only the player's side has it: its boxes' tag, sound and look, the delete
// key taking the newest box away, the level end, and a dropped box that hears nothing more. What a box
// does the same way on both sides is in runner_letter_box_test.cpp.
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

TEST_F(StackTest, EachBoxIsTaggedPlaysItsSoundOnceAndShowsItsStartLook) {
    Type("ABC");
    for (int i = 0; i < 3; ++i) {
        const Box& box = BoxAt(i);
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

TEST_F(StackTest, ADroppedBoxHearsNothingMore) {
    Type("AB");
    Box& b = BoxAt(1);
    DropNewest(1);
    EXPECT_EQ(EventManager::OnNewInputKey.CountOf<&Box::MoveBox>(&b), 0);
    EXPECT_EQ(EventManager::OnDeleteKey.CountOf<&Box::DestroyBox>(&b), 0);
    EXPECT_EQ(EventManager::OnLevelEnd.CountOf<&Box::LevelEndHandler>(&b), 0);
    EXPECT_EQ(EventManager::OnBoxDropped.CountOf<&Box::StartMoveBoxDelay>(&b), 0);
    EXPECT_EQ(EventManager::OnNewInputKey.CountOf<&Box::MoveBox>(&BoxAt(0)), 1) << "the box still in the stack does";
}
