// Touches on the letter dots become letter, line and word-check events.
#include "game/input/PadLook.h"
#include "game/input/PlayerController.h"
#include "input_scene.h"

using game::testing::BusJournal;
using game::testing::PadLevel;
using game::testing::PadTest;
using Kind = engine::PointerInput::Kind;
using Names = std::vector<std::string>;

namespace {

class PadInputTest : public PadTest {
protected:
    void SetUp() override { OpenPad(PadLevel("ZZZ", {"C", "A", "T", "S"})); }
    [[nodiscard]] bool Dimmed() const { return scene().FindFirstActive<game::PadLook>()->busyShade->activeSelf(); }
    BusJournal journal;
};

}  // namespace

TEST_F(PadInputTest, TapRaisesTheLetterThenOneCheck) {
    Tap(DotAt("A"));
    EXPECT_EQ(journal.Names(), (Names{"Letter:A", "Stop", "Check"}));
    ASSERT_EQ(journal.letterObjects.size(), 1u);
    EXPECT_EQ(journal.letterObjects[0], DotObject("A")) << "the payload is the dot, not its label";
    EXPECT_FALSE(Words().press.dragging);
}

TEST_F(PadInputTest, DragOverThreeDotsRaisesTheirLettersInOrderAndOneCheckWhereverItLifts) {
    Spell({"C", "A", "T"}, false);
    EXPECT_TRUE(Words().press.dragging);
    Slide(DotAt("T"), {530, 950});  // off the pad
    Pointer(Kind::Up, {530, 950});
    EXPECT_EQ(journal.Names("Letter"), (Names{"Letter:C", "Letter:A", "Letter:T"}));
    EXPECT_EQ(journal.Count("Check"), 1);
    EXPECT_EQ(journal.entries.back().what, "Check");
    // Every move past the drag threshold draws: the slides are 4 + 4 + 4 moves.
    EXPECT_EQ(journal.Count("Line"), 12);
    EXPECT_FALSE(Words().press.dragging);
}

// However far apart the moves are, a swipe spells every dot it lands on, once, in order.
TEST_F(PadInputTest, AFastSwipeSpellsEveryDotItLandsOn) {
    for (const int moves : {1, 2, 4}) {
        journal.Clear();
        Pointer(Kind::Down, DotAt("C"));
        Slide(DotAt("C"), DotAt("A"), moves);
        Slide(DotAt("A"), DotAt("T"), moves);
        Pointer(Kind::Up, DotAt("T"));
        EXPECT_EQ(journal.Names("Letter"), (Names{"Letter:C", "Letter:A", "Letter:T"})) << moves << " moves a dot";
        EXPECT_EQ(journal.Count("Check"), 1) << moves;
        StepSeconds(0.6);  // the verdict: a press before it ends would select nothing
    }
}

TEST_F(PadInputTest, ReenteringADotRaisesItsLetterAgain) {
    Spell({"C", "A", "C", "A"});
    // The pad reports every entry into a dot and does not filter out letters already visited.
    EXPECT_EQ(journal.Names("Letter"), (Names{"Letter:C", "Letter:A", "Letter:C", "Letter:A"}));
    EXPECT_EQ(journal.Count("Check"), 1);
}

TEST_F(PadInputTest, HoveringWithoutADragRaisesNothing) {
    // A pointer other than kFinger, moved without ever being pressed.
    constexpr int kMouse = 0;
    Pointer(Kind::Move, DotAt("C"), kMouse);
    Pointer(Kind::Move, DotAt("A"), kMouse);
    Pointer(Kind::Move, DotAt("T"), kMouse);
    EXPECT_TRUE(journal.entries.empty());
}

TEST_F(PadInputTest, PressOutsideEveryDotStartsNoDrag) {
    const engine::Vec2 outside{530, 950};
    Pointer(Kind::Down, outside);
    Slide(outside, DotAt("C"));
    Slide(DotAt("C"), DotAt("A"));
    EXPECT_FALSE(Words().press.dragging);
    Pointer(Kind::Up, DotAt("A"));
    EXPECT_TRUE(journal.entries.empty());
}

TEST_F(PadInputTest, TheLineFollowsTheFingerInTheBuildersSpace) {
    Spell({"C", "A"}, false);
    ASSERT_FALSE(journal.linePoints.empty());
    // The last move ends on A's centre: the cursor dot stands where A stands in the builder's space.
    const engine::Vec2 a = DotObject("A")->GetComponent<engine::RectTransform>()->anchoredPosition();
    // The two can be compared directly because the line's points and the dots' anchored positions
    // share the builder's space.
    EXPECT_NEAR(journal.linePoints.back().x, a.x, 0.01f);
    EXPECT_NEAR(journal.linePoints.back().y, a.y, 0.01f);
    // Lifts the finger so that the static drag flag is not left set for the next test.
    Pointer(Kind::Up, DotAt("A"));
}

TEST_F(PadInputTest, ADragCutShortByHidingThePadDoesNotSwallowTheNextTap) {
    Spell({"C", "A"}, false);
    ASSERT_TRUE(Words().press.dragging);
    const engine::Vec2 at = DotAt("A");
    game::EventManager::OnLevelEnd.Raise();  // the pad hides under the finger
    Pointer(Kind::Up, at);
    EXPECT_FALSE(Words().press.dragging);

    OpenPad(PadLevel("ZZZ", {"C", "A", "T", "S"}));
    journal.Clear();
    Tap(DotAt("T"));
    EXPECT_EQ(journal.Names(), (Names{"Letter:T", "Stop", "Check"}));
}

TEST_F(PadInputTest, OnlyTheFirstFingerSpells) {
    Pointer(Kind::Down, DotAt("C"));
    Pointer(Kind::Down, DotAt("T"), kFinger + 1);
    // The second finger's lift on T must neither raise a check nor end the first finger's drag;
    // the one Check recorded belongs to the lift on C.
    Pointer(Kind::Up, DotAt("T"), kFinger + 1);
    Pointer(Kind::Up, DotAt("C"));
    EXPECT_EQ(journal.Names(), (Names{"Letter:C", "Stop", "Check"}));
}

// A finger that goes down while the pad is checking a word selects nothing until it lifts, even on the
// dots it slides over once the pad takes letters again; the pad stays dimmed under it. The next press
// spells.
TEST_F(PadInputTest, APressThatWentDownWhileThePadWasBusySelectsNothingUntilItLifts) {
    for (const int moves : {1, 4}) {
        SCOPED_TRACE(moves);
        game::PlayerController& w = Words();
        Spell({"C", "A"});  // refused, which takes the verdict's half second
        ASSERT_FALSE(w.TakesLetters());
        journal.Clear();
        Pointer(Kind::Down, DotAt("T"));
        StepSeconds(0.6);
        ASSERT_TRUE(w.TakesLetters());
        Slide(DotAt("T"), DotAt("S"), moves);
        Slide(DotAt("S"), DotAt("C"), moves);
        EXPECT_TRUE(Words().press.refused);
        EXPECT_TRUE(Dimmed()) << "dimmed under the finger";
        Pointer(Kind::Up, DotAt("C"));
        EXPECT_EQ(journal.Names("Letter"), Names{"Letter:T"}) << "only the press, which the pad refused";
        EXPECT_EQ(journal.Count("Stop"), 0);
        EXPECT_EQ(w.currentWord, "");
        EXPECT_FALSE(Words().press.refused);
        Step();
        EXPECT_FALSE(Dimmed()) << "bright after the lift";

        journal.Clear();
        Spell({"T", "A"});
        EXPECT_EQ(journal.Names("Letter"), (Names{"Letter:T", "Letter:A"}));
        EXPECT_EQ(journal.Count("Stop"), 2);
        StepSeconds(0.6);
    }
}
