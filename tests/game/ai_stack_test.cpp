// The AI's box column, as only the AI's side has it: its boxes' tag and silence, a dropped box that
// still hears letters but no more drops, and no listener left behind with the scene. What a box does
// the same way on both sides is in runner_letter_box_test.cpp.
#include "ai_track.h"

using namespace game;
using game::testing::AILevel;
using game::testing::AITest;
using game::testing::PlainTrack;

// The scene is opened but the game start is not raised, so the AI types nothing on its own and
// boxes come from the tests' TypeAI calls. The runner stays at z 0 until a test moves it.
class AIStackTest : public AITest {
protected:
    void SetUp() override {
        OpenAI(AILevel("AB", PlainTrack()));
        Step();
    }
};

TEST_F(AIStackTest, TheFirstBoxIsTaggedAndSilentAndLiftsTheAvatar) {
    TypeAI("Q");
    ASSERT_EQ(stack().boxList.size(), 1u);
    const BoxAI& box = *stack().boxList[0];
    EXPECT_EQ(box.gameObject().tag(), "BOXAI");
    EXPECT_EQ(box.audioSource->playCount(), 0);
    EXPECT_FLOAT_EQ(AvatarHeight(), 1.1f);
}

TEST_F(AIStackTest, ADroppedBoxStillHearsLettersButNoMoreDrops) {
    TypeAIWord("VWXYZ");
    std::vector<BoxAI*> dropped{stack().boxList[3].Get(), stack().boxList[4].Get()};
    DropNewest(2);
    for (BoxAI* box : dropped) {
        EXPECT_EQ(EventManager::OnBoxDroppedAI.CountOf<&BoxAI::BoxDroppedHandler>(box), 0);
        EXPECT_EQ(EventManager::OnNewInputAI.CountOf<&BoxAI::MoveBox>(box), 1);
    }
}

TEST_F(AIStackTest, LeavingTheSceneLeavesNoAIListenerBehind) {
    Open([](engine::Scene&) {}, "Empty");
    // Counted in an empty scene, because SetUp has already opened an AI scene with listeners of
    // its own.
    const size_t before = EventManager::TotalListeners();
    OpenAI(AILevel("AB", PlainTrack()));
    Step();
    TypeAIWord("ABCD");
    DropNewest(2);  // dropped boxes stay in the scene, still listening for letters
    // Still within the 0.25 s wait, so the scene is left while the remaining boxes have yet to
    // settle.
    StepSeconds(0.1);
    EXPECT_GT(EventManager::TotalListeners(), before);
    Open([](engine::Scene&) {}, "Empty");
    EXPECT_EQ(EventManager::TotalListeners(), before);
}
