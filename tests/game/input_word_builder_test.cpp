// The word builder: which letters it takes, what it shows, and the bars it draws between the dots.
#include "input_scene.h"

#include <cmath>

using engine::Vec2;
using game::PlayerController;
using game::testing::BusJournal;
using game::testing::PadLevel;
using game::testing::PadTest;
using Names = std::vector<std::string>;

namespace {

// Drives the word builder by raising bus events directly, without a finger, and reads its state
// straight after each call. Letter events grow the word, the counter and the bars between dots,
// line events redraw the cursor bar, and a check event locks the builder. The only valid word is
// ZZZ, which these pads cannot spell, so no word is accepted and none needs the commit that the
// pad-only scene lacks. The journal counts the stop events that the builder raises in answer.
class WordBuilderTest : public PadTest {
protected:
    void SetUp() override { OpenPad(PadLevel("ZZZ", {"C", "A", "T"})); }

    // The payload is the dot object. DotObject() returns null for a letter with no visible dot, so
    // pass only letters the open pad shows.
    void Select(const std::string& letter) { game::EventManager::OnNewLetter.Raise(DotObject(letter)); }
    [[nodiscard]] static Vec2 Anchored(const engine::GameObject* o) {
        return o->GetComponent<engine::RectTransform>()->anchoredPosition();
    }
    [[nodiscard]] static engine::Color ColorOf(const engine::GameObject* o) {
        return o->GetComponent<engine::Image>()->color;
    }

    // Registers on the bus when the fixture is constructed, before SetUp opens the pad, and leaves
    // the bus with the fixture.
    BusJournal journal;
};

void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

/// Checks a bar against the two ends it was drawn between.
void ExpectBar(const engine::GameObject& line, Vec2 a, Vec2 b, float angle, const std::string& what) {
    // A bar is a flat rectangle, as long as the distance between its ends, centred on their
    // midpoint and turned about z. From (0, 0) to (30, 40) it is 50 long, centred at (15, 20) and
    // turned by 53.13 degrees.
    const auto& rt = *line.GetComponent<engine::RectTransform>();
    EXPECT_EQ(line.name, "dotConnection") << what;
    EXPECT_EQ(rt.anchorMin, (Vec2{0, 0})) << what;
    EXPECT_EQ(rt.anchorMax, (Vec2{0, 0})) << what;
    EXPECT_EQ(rt.pivot, (Vec2{0.5f, 0.5f})) << what;
    EXPECT_NEAR(rt.sizeDelta.x, (b - a).Length(), 1e-3f) << what;
    EXPECT_EQ(rt.sizeDelta.y, PlayerController::kLineThickness) << what;
    ExpectNear(rt.anchoredPosition(), (a + b) * 0.5f, what + " midpoint");
    EXPECT_NEAR(line.localEulerAngles().z, angle, 1e-3f) << what;
    EXPECT_EQ(line.localEulerAngles().x, 0) << what;
    EXPECT_EQ(line.localEulerAngles().y, 0) << what;
    EXPECT_EQ(line.localScale(), (engine::Vec3{1, 1, 1})) << what;
}

}  // namespace

TEST_F(WordBuilderTest, StartsEmptyWithTheLevelsOwnWordListAndEveryLetterDot) {
    PlayerController& w = Words();
    // Compares addresses: the builder must refer to the level manager's own list, not to an equal
    // copy.
    EXPECT_EQ(w.validWords.Get(), &game::LevelManager::Instance()->GetValidWords());
    EXPECT_EQ(w.letters.size(), 3u);
    EXPECT_EQ(w.currentWord, "");
    EXPECT_EQ(w.currentwordtext->text, "");
    EXPECT_EQ(w.currentlettersnbrtext->text, "0");
    EXPECT_FALSE(w.isCheckingWord);
    ASSERT_GE(w.winEmojis.size(), 2u);
    ASSERT_EQ(w.loseEmojis.size(), w.winEmojis.size());
    for (const auto& p : w.winEmojis) EXPECT_FALSE(p->activeSelf());
    for (const auto& p : w.loseEmojis) EXPECT_FALSE(p->activeSelf());
    EXPECT_FALSE(w.currentwordBG->activeSelf());
}

TEST_F(WordBuilderTest, LineGeometry) {
    struct Case {
        const char* what;
        Vec2 a, b;
        float angle;
    };
    // Angles run counterclockwise from the right and are brought into 0 to 360, so the last case
    // expects 359.43 and not -0.57. Two ends at the same point have no direction and must give 0.
    const Case cases[] = {
        {"right", {100, 200}, {300, 200}, 0},
        {"up", {100, 200}, {100, 450}, 90},
        {"left", {300, 200}, {100, 200}, 180},
        {"down", {100, 450}, {100, 200}, 270},
        {"zero length", {120, 80}, {120, 80}, 0},
        {"almost zero length", {120, 80}, {120, 80.000001f}, 0},
        {"3-4-5 up right", {0, 0}, {30, 40}, 53.130102f},
        {"down left", {200, 200}, {100, 100}, 225},
        {"just below the axis", {0, 0}, {100, -1}, 360 - 0.572939f},
    };
    PlayerController& w = Words();
    for (const Case& c : cases) {
        engine::GameObject& line = w.CreateDotConnection(c.a, c.b);
        ExpectBar(line, c.a, c.b, c.angle, c.what);
        EXPECT_EQ(line.parent(), &w.gameObject()) << c.what;
        // Bars from earlier cases stay in place, so this shows that each new one goes after all
        // existing children.
        EXPECT_EQ(w.gameObject().children().back(), &line) << c.what;
        EXPECT_EQ(line.GetComponent<engine::Image>()->color, PlayerController::kSelectedColor) << c.what;
        // The tolerance in ExpectBar would let -0.0005 pass for 0; these bounds keep the angle at
        // 0 or above and strictly below 360.
        EXPECT_GE(line.localEulerAngles().z, 0) << c.what;
        EXPECT_LT(line.localEulerAngles().z, 360) << c.what;
    }
}

TEST_F(WordBuilderTest, SelectingLettersBuildsTheWordTheCounterAndTheLines) {
    PlayerController& w = Words();
    Select("C");
    EXPECT_EQ(w.currentWord, "C");
    EXPECT_EQ(w.currentwordtext->text, "C");
    EXPECT_EQ(w.currentlettersnbrtext->text, "1");
    EXPECT_TRUE(w.currentwordBG->activeSelf());
    EXPECT_EQ(ColorOf(DotObject("C")), PlayerController::kSelectedColor);
    EXPECT_TRUE(w.lines.empty()) << "the first dot draws no connection";
    ASSERT_EQ(w.positions.size(), 1u);
    ExpectNear(w.positions[0], Anchored(DotObject("C")), "C's position");

    // Picked out of pad order, so the word and the bars must follow the order of selection. Three
    // letters give two bars, each from one dot to the next.
    Select("T");
    Select("A");
    EXPECT_EQ(w.currentWord, "CTA");
    EXPECT_EQ(w.currentlettersnbrtext->text, "3");
    ASSERT_EQ(w.lines.size(), 2u);
    // The bar's own angle is passed as the expected one, so only its length, place and shape are
    // tested here; LineGeometry covers the angles.
    ExpectBar(*w.lines[0].Get(), Anchored(DotObject("C")), Anchored(DotObject("T")), w.lines[0]->localEulerAngles().z,
              "C to T");
    ExpectBar(*w.lines[1].Get(), Anchored(DotObject("T")), Anchored(DotObject("A")), w.lines[1]->localEulerAngles().z,
              "T to A");
    // One stop for each letter taken.
    EXPECT_EQ(journal.Count("Stop"), 3);
}

TEST_F(WordBuilderTest, ADotSelectedTwiceAddsNothingAndDoesNotStopTheRunner) {
    PlayerController& w = Words();
    Select("C");
    Select("A");
    // Drops the two stops of C and A, so the count at the end covers only the repeats.
    journal.Clear();
    Select("A");  // the dot just selected
    Select("C");  // an earlier one
    EXPECT_EQ(w.currentWord, "CA");
    EXPECT_EQ(w.selectedNodes.size(), 2u);
    EXPECT_EQ(w.positions.size(), 2u);
    EXPECT_EQ(w.lines.size(), 1u);
    EXPECT_EQ(w.currentlettersnbrtext->text, "2");
    EXPECT_EQ(journal.Count("Stop"), 0);
}

TEST_F(WordBuilderTest, TheCursorLineRunsFromTheLastDotToTheFingerAndIsReplacedOnEveryMove) {
    PlayerController& w = Words();
    // With no letter selected there is no dot for the line to start from, so the event must leave
    // nothing behind.
    game::EventManager::OnUpdateLine.Raise({10, 10});
    EXPECT_FALSE(w.cursorlineobj) << "no cursor line before the first letter";

    Select("C");
    const Vec2 c = Anchored(DotObject("C"));
    game::EventManager::OnUpdateLine.Raise(c + Vec2{0, 100});
    // This reference stays on the first bar while the builder moves on to the next, which lets the
    // test see the old one go.
    engine::Ref<engine::GameObject> first = w.cursorlineobj;
    ASSERT_TRUE(first);
    ExpectBar(*first.Get(), c, c + Vec2{0, 100}, 90, "cursor up");

    game::EventManager::OnUpdateLine.Raise(c);  // back on the dot: a bar of length 0 at the dot, unturned
    ASSERT_TRUE(w.cursorlineobj);
    EXPECT_FALSE(w.cursorlineobj == first);
    ExpectBar(*w.cursorlineobj.Get(), c, c, 0, "cursor on the dot");
    // The replaced bar is only required to be gone after a frame, so the test steps once before
    // looking.
    Step();
    EXPECT_FALSE(first) << "the old cursor line is destroyed";
    EXPECT_TRUE(w.cursorlineobj);
}

TEST_F(WordBuilderTest, LettersAndLinesAreIgnoredWhileAWordIsUnderTest) {
    PlayerController& w = Words();
    Select("C");
    game::EventManager::OnUpdateLine.Raise({0, 0});
    // No frame is stepped after this, so the verdict cannot end and the builder stays locked for
    // the rest of the test.
    game::EventManager::OnCheckWord.Raise();
    EXPECT_TRUE(w.isCheckingWord);
    EXPECT_FALSE(w.cursorlineobj) << "the lift removes the cursor line";
    // Selecting C raised a stop of its own, which must not count against the ignored letter.
    journal.Clear();
    Select("A");
    game::EventManager::OnUpdateLine.Raise({5, 5});
    EXPECT_EQ(w.currentWord, "C");
    EXPECT_EQ(w.selectedNodes.size(), 1u);
    EXPECT_FALSE(w.cursorlineobj);
    EXPECT_EQ(journal.Count("Stop"), 0);
}

TEST_F(WordBuilderTest, TheLevelEndHidesThePadBackgroundAndEveryDot) {
    PlayerController& w = Words();
    game::EventManager::OnLevelEnd.Raise();
    EXPECT_FALSE(w.lettersBG->activeSelf());
    // activeInHierarchy is also false when a parent is hidden, so it does not matter whether a dot
    // is switched off itself or through its parent.
    for (const auto& dot : w.letters) EXPECT_FALSE(dot->activeInHierarchy());
    EXPECT_TRUE(Dots().empty());
}

TEST_F(WordBuilderTest, LeftOfTheFirstOnTheSameRowTurnsTheBarHalfWay) {
    // Two dots on one row, the second to the left of the first.
    OpenPad(PadLevel("ZZZ", {"A", "B"}, {{0.75f, 0.5f}, {0.25f, 0.5f}}));
    // Fetched after OpenPad, which replaced the pad from SetUp; a reference taken earlier would
    // belong to the old scene.
    PlayerController& w = Words();
    Select("A");
    Select("B");
    ASSERT_EQ(w.lines.size(), 1u);
    const Vec2 a = Anchored(DotObject("A")), b = Anchored(DotObject("B"));
    // The rows must match for the angle to be exactly half a turn. With equal heights the
    // direction from A to B is straight left, 180 degrees; swapped ends would give 0.
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    ExpectBar(*w.lines[0].Get(), a, b, 180, "A to B");
}
