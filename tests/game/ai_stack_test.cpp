// The AI's box column: each AI letter adds a box at the bottom, drops leave boxes behind, the rest settle.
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

TEST_F(AIStackTest, TheFirstBoxTakesTheRunnersPlaceAndCarriesItsLetter) {
    TypeAI("Q");
    ASSERT_EQ(stack().boxList.size(), 1u);
    engine::GameObject& box = stack().boxList[0]->gameObject();
    EXPECT_EQ(box.tag(), "BOXAI");
    EXPECT_EQ(box.parent(), &runner());
    EXPECT_EQ(box.Position(), runner().Position());
    EXPECT_EQ(stack().boxList[0]->backLetterText->text, "Q");
    EXPECT_EQ(stack().boxList[0]->rightLetterText->text, "Q");
    EXPECT_EQ(bus.Count("OnMovePlayerAI"), 1);
    // The avatar stands 0.1 above the top of the column: one box gives 1.1, three give 3.1.
    EXPECT_FLOAT_EQ(AvatarHeight(), 1.1f);
}

TEST_F(AIStackTest, ANewLetterPushesTheOlderBoxesUpAndItsOwnBoxStaysAtTheRunner) {
    TypeAIWord("XYZ");
    // The list runs from oldest to newest, so X is on top at 2.5 and Z, the latest, is at the
    // runner's 0.5.
    EXPECT_EQ(BoxHeights(), (std::vector<float>{2.5f, 1.5f, 0.5f}));
    EXPECT_EQ(stack().boxList[2]->gameObject().Position(), runner().Position());
    EXPECT_FLOAT_EQ(AvatarHeight(), 3.1f);

    // The column travels with the runner.
    runner().SetPosition(runner().Position() + engine::Vec3{0, 0, 5});
    for (const auto& b : stack().boxList) EXPECT_FLOAT_EQ(b->gameObject().Position().z, 5);
}

TEST_F(AIStackTest, AfterADropTheRestWaitsAQuarterSecondThenSlidesDown) {
    TypeAIWord("VWXYZ");
    // Taken before the drop, because DropNewest removes these two from boxList. They are Y at 1.5
    // and Z at 0.5.
    std::vector<engine::GameObject*> dropped{&stack().boxList[3]->gameObject(), &stack().boxList[4]->gameObject()};
    DropNewest(2);
    ASSERT_EQ(stack().boxList.size(), 3u);
    for (engine::GameObject* d : dropped) {
        EXPECT_EQ(d->parent(), nullptr);
        // A dropped box keeps hearing letters (and ignores them) but no longer hears drops.
        BoxAI* box = d->GetComponent<BoxAI>();
        EXPECT_EQ(EventManager::OnBoxDroppedAI.CountOf<&BoxAI::BoxDroppedHandler>(box), 0);
        EXPECT_EQ(EventManager::OnNewInputAI.CountOf<&BoxAI::MoveBox>(box), 1);
    }

    const std::vector<float> before{4.5f, 3.5f, 2.5f};
    StepSeconds(0.25 - kDt);
    EXPECT_EQ(BoxHeights(), before) << "still waiting";
    // The time since the drop is now just under 0.35 s: the 0.25 s wait is over and the slide is
    // under way, so X lies between 2.5 and its resting height of 0.5.
    StepSeconds(0.1);
    const std::vector<float> midway = BoxHeights();
    EXPECT_LT(midway[2], 2.5f);
    EXPECT_GT(midway[2], 0.5f);
    StepSeconds(0.2);
    EXPECT_EQ(BoxHeights(), (std::vector<float>{2.5f, 1.5f, 0.5f}));
    EXPECT_FLOAT_EQ(AvatarHeight(), 3.1f);

    // The dropped boxes stay behind while the runner moves on, whatever comes next.
    runner().SetPosition(runner().Position() + engine::Vec3{0, 0, 4});
    // Another letter and another drop would shift the two boxes left behind if they still answered
    // either event.
    TypeAI("K");
    DropNewest(1);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(dropped[0]->Position().y, 1.5f);
    EXPECT_FLOAT_EQ(dropped[1]->Position().y, 0.5f);
    EXPECT_FLOAT_EQ(dropped[0]->Position().z, 0);
}

TEST_F(AIStackTest, ABoxDroppedWhileAnEarlierDropIsSettlingStaysWhereItWasDropped) {
    struct Case {
        const char* name;
        double secondDropAfter;  ///< seconds after the first drop
    };
    for (const Case& c : {Case{"during the wait", 0.1}, Case{"during the slide", 0.35}}) {
        SCOPED_TRACE(c.name);
        OpenAI(AILevel("AB", PlainTrack()));
        Step();
        TypeAIWord("VWXYZ");
        DropNewest(1);
        StepSeconds(c.secondDropAfter);
        engine::GameObject& second = stack().boxList.back()->gameObject();
        // In the second case the box is caught in mid-slide, so its height is read here and not
        // taken as a fixed number.
        const float y = second.Position().y;
        DropNewest(1);
        StepSeconds(1);
        EXPECT_FLOAT_EQ(second.Position().y, y);
        EXPECT_EQ(BoxHeights(), (std::vector<float>{2.5f, 1.5f, 0.5f}));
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
