// The pad as the level scene lays it out, and the finger gestures that spell words on it.
#include "engine/ui/pointer.h"
#include "game/core/Letters.h"
#include "game/input/InputController.h"
#include "game/input/LineController.h"
#include "input_scene.h"

#include <cmath>
#include <optional>

using engine::Vec2;
using game::PadDot;
using game::PointerStep;
using game::testing::BusJournal;
using game::testing::PadLevel;
using game::testing::PadTest;
using Names = std::vector<std::string>;

namespace {

/// `n` letters named A, B, C, ...
std::vector<std::string> Alphabet(int n) {
    std::vector<std::string> out;
    // Builds one-character strings with the count-and-character constructor: n = 3 gives "A", "B",
    // "C". Above 26 the characters would run past Z.
    for (int i = 0; i < n; ++i) out.emplace_back(1, char('A' + i));
    return out;
}

class PadSceneTest : public PadTest {
protected:
    /// Plays a gesture through the pointer, each step in the frame of its time.
    void Play(const std::vector<PointerStep>& steps) {
        int frame = 0;
        for (const PointerStep& s : steps) {
            const int at = static_cast<int>(std::lround(s.at / kDt));
            for (; frame < at; ++frame) Step();
            const auto kind = s.kind == PointerStep::Kind::Down   ? engine::PointerInput::Kind::Down
                              : s.kind == PointerStep::Kind::Move ? engine::PointerInput::Kind::Move
                                                                  : engine::PointerInput::Kind::Up;
            runtime().pointer().Queue({kind, kFinger, s.screen});
        }
        Step();
    }

    /// Checks what every level's pad must satisfy: each dot is what a finger on its centre hits,
    /// the dots lie on the pad and apart, and they share the word builder's space.
    void ExpectUsablePad(size_t letters) {
        const std::vector<PadDot> dots = Dots();
        // A failed ASSERT leaves only this helper. The calling test goes on, so its loop still
        // tries the remaining levels or letter counts.
        ASSERT_EQ(dots.size(), letters);
        game::PlayerController& w = Words();
        engine::Vec3 pad[4], builder[4];
        w.lettersBG->GetComponent<engine::RectTransform>()->GetWorldCorners(pad);
        w.gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(builder);
        for (size_t i = 0; i < dots.size(); ++i) {
            const PadDot& d = dots[i];
            // Asks the router what lies at the dot's centre, so anything drawn over the dot that
            // takes pointer hits shows up as a wrong object.
            engine::GameObject* hit = engine::PointerRouter::HitTest(scene(), d.screen);
            ASSERT_NE(hit, nullptr) << d.letter;
            EXPECT_TRUE(hit->CompareTag("LETTER")) << d.letter << " is covered by " << hit->name;
            EXPECT_NE(hit->GetComponent<game::InputController>(), nullptr) << d.letter;
            EXPECT_TRUE(hit->GetComponent<game::InputController>()->dot) << d.letter << " has a cursor dot";
            // Corner 0 gives the lower bounds and corner 2 the upper ones. The dot's whole
            // rectangle is tested, centre minus and plus half its size, so a dot whose centre is
            // inside can still fail at its edge.
            EXPECT_GE(d.screen.x - d.halfSize.x, pad[0].x) << d.letter;
            EXPECT_GE(d.screen.y - d.halfSize.y, pad[0].y) << d.letter;
            EXPECT_LE(d.screen.x + d.halfSize.x, pad[2].x) << d.letter;
            EXPECT_LE(d.screen.y + d.halfSize.y, pad[2].y) << d.letter;
            // Compares each dot with the earlier ones, so a pair is checked once.
            for (size_t j = 0; j < i; ++j) {
                // A gap along one axis is enough. Centres at x 100 and 300 with half widths of 20
                // are 200 apart, more than 40, whatever their y. The comparison is strict, so dots
                // that just touch count as overlapping.
                const bool apart = std::abs(d.screen.x - dots[j].screen.x) > d.halfSize.x + dots[j].halfSize.x ||
                                   std::abs(d.screen.y - dots[j].screen.y) > d.halfSize.y + dots[j].halfSize.y;
                EXPECT_TRUE(apart) << d.letter << " overlaps " << dots[j].letter;
            }
            // Anchored at the bottom-left corner of a rectangle that coincides with the builder's.
            const auto* rt = hit->GetComponent<engine::RectTransform>();
            EXPECT_EQ(rt->anchorMin, (Vec2{0, 0}));
            EXPECT_EQ(rt->anchorMax, (Vec2{0, 0}));
            engine::Vec3 parent[4];
            hit->parent()->GetComponent<engine::RectTransform>()->GetWorldCorners(parent);
            // With the same corners and the same anchor, an anchored position means the same point
            // for a dot and for the word builder.
            for (int c = 0; c < 4; ++c) EXPECT_EQ(parent[c], builder[c]) << d.letter << " corner " << c;
        }
        // Reads the first dot, so the pad must have at least one letter.
        engine::GameObject* cursor = levelScene().padDots.front()->GetComponent<game::InputController>()->dot.Get();
        // The cursor dot's anchored space is the builder's too.
        const auto* cursorRect = cursor->GetComponent<engine::RectTransform>();
        EXPECT_EQ(cursorRect->anchorMin, (Vec2{0, 0}));
        EXPECT_EQ(cursorRect->anchorMax, (Vec2{0, 0}));
        engine::Vec3 space[4];
        cursor->parent()->GetComponent<engine::RectTransform>()->GetWorldCorners(space);
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(space[c].x, builder[c].x, 1e-3f) << "cursor space corner " << c;
            EXPECT_NEAR(space[c].y, builder[c].y, 1e-3f) << "cursor space corner " << c;
        }
        // The cursor dot moves with the finger; as a raycast target it could take the hit meant
        // for the letter beneath it.
        EXPECT_FALSE(cursor->GetComponent<engine::Image>()->raycastTarget);
    }

    BusJournal journal;
};

}  // namespace

TEST_F(PadSceneTest, EveryContentLevelHasAUsablePad) {
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE("Level" + std::to_string(n));
        const game::LevelData level = ContentLevel(n);
        OpenLevelAndStart(level);
        // The expected count comes from the level's own data, so a letter that got no dot fails
        // here.
        ExpectUsablePad(level.pad.letters.size());
        EXPECT_TRUE(scene().FindFirstActive<game::InputManager>());
    }
}

TEST_F(PadSceneTest, AnyNumberOfLettersFitsOnTheCircle) {
    for (int n : {1, 2, 5, 8, 12}) {
        SCOPED_TRACE(n);
        OpenLevelAndStart(PadLevel("A", Alphabet(n)));
        ExpectUsablePad(size_t(n));
    }
}

TEST_F(PadSceneTest, ALevelsOwnLayoutPlacesTheDotsAtFractionsOfThePad) {
    const std::vector<Vec2> layout = {{0.2f, 0.2f}, {0.8f, 0.2f}, {0.5f, 0.5f}, {0.5f, 0.85f}};
    OpenLevelAndStart(PadLevel("A", {"W", "O", "R", "D"}, layout));
    ExpectUsablePad(4);
    // The size of the word builder's rectangle, which the dots' parent matches, so it is the base
    // for the layout's fractions.
    const Vec2 size = Words().gameObject().GetComponent<engine::RectTransform>()->RectSize();
    const auto& dots = levelScene().padDots;
    ASSERT_EQ(dots.size(), layout.size());
    for (size_t i = 0; i < layout.size(); ++i) {
        const Vec2 at = dots[i]->GetComponent<engine::RectTransform>()->anchoredPosition();
        // The dots are anchored at the bottom-left corner, so the position is simply fraction
        // times size: 0.2 of a width of 400 would be 80.
        EXPECT_NEAR(at.x, layout[i].x * size.x, 1e-3f) << i;
        EXPECT_NEAR(at.y, layout[i].y * size.y, 1e-3f) << i;
    }
}

TEST_F(PadSceneTest, AGestureSpellsExactlyItsWord) {
    struct Case {
        std::vector<std::string> letters;
        std::vector<Vec2> layout;
        std::vector<std::string> word;
    };
    const Case cases[] = {
        {{"C", "A", "T"}, {}, {"C", "A", "T"}},
        {{"C", "A", "T"}, {}, {"T"}},
        {Alphabet(7), {}, {"A", "C", "E", "G", "B"}},
        {Alphabet(12), {}, {"A", "C", "E", "G", "I", "K"}},  // each slide skips the dot between
        {Alphabet(12), {}, {"L", "B", "J", "D"}},
        // A dot in the middle of the straight way from the first to the second letter.
        {{"S", "M", "E"}, {{0.15f, 0.5f}, {0.5f, 0.5f}, {0.85f, 0.5f}}, {"S", "E", "M"}},
        {{"A", "B", "A"}, {}, {"A", "B", "A"}},
    };
    for (const Case& c : cases) {
        std::string text;
        for (const auto& l : c.word) text += l;
        SCOPED_TRACE(text);
        // ZZZ can't be spelled with these letters, so the check never accepts a word. That matters
        // because the stack in this scene has no box template.
        OpenPad(PadLevel("ZZZ", c.letters, c.layout));
        // Cleared after the pad is open, so events from the previous case or from opening the
        // scene are not counted.
        journal.Clear();
        const auto steps = game::SpellGesture(Dots(), text, 0.2);
        // The plan is optional and is dereferenced next, so a word that can't be planned must stop
        // the test here.
        ASSERT_TRUE(steps);
        Play(*steps);
        Names expected;
        for (const auto& l : c.word) expected.push_back("Letter:" + l);
        // The exact list proves that the path touched no other dot: for "SEM" the straight way
        // from S to E would add the M between them too early.
        EXPECT_EQ(journal.Names("Letter"), expected);
        EXPECT_EQ(Words().currentWord, text);
        EXPECT_EQ(journal.Count("Check"), 1);
        StepSeconds(0.6);
    }
}

TEST_F(PadSceneTest, ASpelledWordBecomesBoxesInTheLevelScene) {
    // Uses the whole level scene, since an accepted word needs the box template that the bare pad
    // lacks.
    OpenLevelAndStart(ContentLevel(1));
    const auto steps = game::SpellGesture(Dots(), "CAT", 0.15);
    ASSERT_TRUE(steps);
    Play(*steps);
    StepSeconds(1);
    // The accepted word reaches the relay as one key per letter, and each key adds one box.
    EXPECT_EQ(journal.Names("Key"), (Names{"Key:C", "Key:A", "Key:T"}));
    EXPECT_EQ(game::StackManager::Instance()->boxList.size(), 3u);
}

TEST(SpellGesture, PlansOnlyWhatThePadCanSpell) {
    const std::vector<PadDot> dots = {{"A", {100, 100}, {20, 20}},
                                      {"B", {300, 100}, {20, 20}},
                                      {"A", {500, 100}, {20, 20}},
                                      {"\xC3\x89", {700, 100}, {20, 20}}};
    struct Case {
        const char* word;
        bool spellable;
    };
    const Case cases[] = {{"AB", true},
                          {"ABA", true},
                          {"AAA", false},
                          {"C", false},
                          {"", false},
                          {"\xC3\x89"
                           "A",
                           true},
                          {"ab", false}};
    for (const Case& c : cases) EXPECT_EQ(game::SpellGesture(dots, c.word, 0.1).has_value(), c.spellable) << c.word;

    // A one-letter word is a tap: down and up on the dot, no move.
    const auto tap = game::SpellGesture(dots, "B", 0.1);
    ASSERT_TRUE(tap);
    ASSERT_EQ(tap->size(), 2u);
    EXPECT_EQ((*tap)[0].kind, PointerStep::Kind::Down);
    EXPECT_EQ((*tap)[1].kind, PointerStep::Kind::Up);
    EXPECT_EQ((*tap)[1].screen, (Vec2{300, 100}));

    // Two letters on a clear pad: a straight slide, the given number of moves over the given time.
    const auto slide = game::SpellGesture(dots, "AB", 0.2, 4);
    ASSERT_TRUE(slide);
    ASSERT_EQ(slide->size(), 6u);
    EXPECT_NEAR((*slide)[4].at, 0.2, 1e-9);
    EXPECT_EQ((*slide)[4].screen, (Vec2{300, 100}));
    EXPECT_EQ(game::SplitLetters("\xC3\x89"
                                 "AB"),
              (Names{"\xC3\x89", "A", "B"}));
}

TEST(LineController, StylesItsLineThinWhiteInWorldSpace) {
    engine::Scene scene{nullptr, "Line", 1};
    engine::GameObject& o = scene.CreateObject("Line");
    engine::LineRenderer& line = o.AddComponent<engine::LineRenderer>();
    // The starting values differ from the expected ones, so the checks can pass only if the
    // controller sets each of them.
    line.widthMultiplier = 3;
    line.startColor = line.endColor = engine::Color::Red();
    line.useWorldSpace = false;
    o.AddComponent<game::LineController>();
    // One frame lets the controller run before the line is read.
    scene.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(line.widthMultiplier, 0.02f);
    EXPECT_EQ(line.startColor, engine::Color::White());
    EXPECT_EQ(line.endColor, engine::Color::White());
    EXPECT_TRUE(line.useWorldSpace);
}

TEST_F(PadSceneTest, AtTheFinishLineThePadGoesAwayWithItsCursorDot) {
    OpenLevelAndStart(ContentLevel(1));
    // The raw pointers are used again after the event: the pad is switched off, not destroyed.
    engine::GameObject* dot = levelScene().padDots.front().Get();
    engine::GameObject* cursor = dot->GetComponent<game::InputController>()->dot.Get();
    // Must hold beforehand, or the inactive cursor dot below would prove nothing.
    ASSERT_TRUE(cursor->activeInHierarchy());
    game::EventManager::OnLevelEnd.Raise();
    EXPECT_FALSE(dot->activeInHierarchy());
    EXPECT_FALSE(cursor->activeInHierarchy());
}
