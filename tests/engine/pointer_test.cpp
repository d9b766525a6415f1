// Pointer routing: which element hears about a press, a slide and a release, and in what order.
#include "engine/ui/pointer.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Checks the event sequences a PointerRouter delivers for queued mouse and finger input. The
// fixture builds image squares on a canvas, probes on them append each event they receive to this
// shared journal, and the tests compare the journal with an exact expected sequence. Input goes
// through Queue and then Dispatch, where one Dispatch stands for one frame; the router keeps
// press, hover and drag state between dispatches. The journal outlives a single test, so it has to
// be emptied before each one. Other tests skip the events and ask the static HitTest directly
// which object lies under a point.
std::vector<std::string> journal;

/// Writes "<id>.<event>" for every pointer event it receives.
struct Probe : Component, PointerHandler {
    std::string id;
    // Returned by HandlesDrag. With false the router looks further up the parents for an element
    // to drag, while Down, Up and Click still come here.
    bool drags;
    Probe(std::string i, bool d) : id(std::move(i)), drags(d) {}
    void Note(const char* what) { journal.push_back(id + "." + what); }
    void OnPointerDown(const PointerEventData&) override { Note("Down"); }
    void OnPointerUp(const PointerEventData&) override { Note("Up"); }
    void OnPointerClick(const PointerEventData&) override { Note("Click"); }
    void OnPointerEnter(const PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("Exit"); }
    void OnBeginDrag(const PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(const PointerEventData&) override { Note("Drag"); }
    void OnEndDrag(const PointerEventData&) override { Note("EndDrag"); }
    [[nodiscard]] bool HandlesDrag() const override { return drags; }
};

using Kind = PointerInput::Kind;
// The queued input carries no device type, so the id alone tells the two apart: id 0 hovers
// without a press and stays over an element after release, while a finger's hover ends when it
// lifts.
constexpr int kMouse = 0;
constexpr int kFinger = 7;

class PointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        // A screen the size of the reference resolution: canvas units are pixels.
        runtime.SetScreen({1080, 1920});
        canvas_ = &scene.CreateObject("Canvas");
        canvas_->AddComponent<RectTransform>();
        canvas_->AddComponent<Canvas>();
    }

    /// A square image under `parent` (the canvas by default) with its bottom-left corner at `corner`.
    GameObject& Square(const std::string& name, Vec2 corner, float side, GameObject* parent = nullptr) {
        GameObject& o = scene.CreateObject(name, parent ? parent : canvas_);
        // Anchors and pivot are all zero, so the corner counts from the parent's bottom-left
        // corner. A child at {60, 60} under a square at {100, 100} therefore starts at {160, 160}
        // on the canvas.
        o.AddComponent<RectTransform>().Place({0, 0}, {0, 0}, {0, 0}, {side, side}, corner);
        // The image is what makes the square hittable; the tests switch off its raycastTarget or
        // the component itself to make the square transparent to the pointer.
        o.AddComponent<Image>();
        return o;
    }
    Probe& Listen(GameObject& o, bool drags = true) { return o.AddComponent<Probe>(o.name, drags); }

    // Each call is a whole frame with one event. Tests that need several events in the same frame
    // call Queue themselves and dispatch once.
    void Send(Kind kind, int id, Vec2 at) {
        router.Queue({kind, id, at});
        router.Dispatch(scene);
    }

    Runtime runtime{{}, 1};  ///< the screen the scene is shown on
    Scene scene{&runtime, "Test", 1};
    PointerRouter router;

private:
    GameObject* canvas_ = nullptr;
};

using Journal = std::vector<std::string>;

}  // namespace

TEST_F(PointerTest, TapDeliversEnterDownUpClickAndAFingerLeavesOnLift) {
    Listen(Square("A", {100, 100}, 100));
    Send(Kind::Down, kFinger, {150, 150});
    Send(Kind::Up, kFinger, {150, 150});
    // Exit comes last, after the click, because a lifted finger is no longer over anything.
    EXPECT_EQ(journal, (Journal{"A.Enter", "A.Down", "A.Up", "A.Click", "A.Exit"}));
}

TEST_F(PointerTest, MouseStaysOverTheElementAfterItsButtonIsReleased) {
    Listen(Square("A", {100, 100}, 100));
    Send(Kind::Move, kMouse, {150, 150});
    Send(Kind::Down, kMouse, {150, 150});
    Send(Kind::Up, kMouse, {150, 150});
    EXPECT_EQ(journal, (Journal{"A.Enter", "A.Down", "A.Up", "A.Click"}));
    journal.clear();
    Send(Kind::Move, kMouse, {500, 500});
    EXPECT_EQ(journal, (Journal{"A.Exit"}));
}

TEST_F(PointerTest, HoverWithoutPressGivesOnlyEnterAndExit) {
    Listen(Square("A", {100, 100}, 100));
    Listen(Square("B", {300, 100}, 100));
    Send(Kind::Move, kMouse, {150, 150});
    Send(Kind::Move, kMouse, {350, 150});
    Send(Kind::Move, kMouse, {360, 150});
    // The third move stays inside B (300 to 400), so it adds nothing: hover events come on a
    // change of element, not on each move.
    EXPECT_EQ(journal, (Journal{"A.Enter", "A.Exit", "B.Enter"}));
}

TEST_F(PointerTest, DragBeginsOnlyOnceThePointerIsPastTheThreshold) {
    struct Case {
        int width;       // screen width in pixels; the threshold scales with it
        float distance;  // from the press, in pixels
        bool begins;
    };
    const Case cases[] = {
        {1080, 9.5f, false}, {1080, 10.0f, false}, {1080, 10.5f, true}, {540, 4.5f, false},
        {540, 5.5f, true},   {2160, 19.0f, false}, {2160, 21.0f, true},
    };
    for (const Case& c : cases) {
        runtime.SetScreen({c.width, c.width * 16 / 9});
        Scene s{&runtime, "Drag", 1};
        GameObject& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        // The element fills the screen so the pointer stays over it at any scale.
        GameObject& a = s.CreateObject("A", &canvas);
        a.AddComponent<RectTransform>().Place({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        a.AddComponent<Image>();
        a.AddComponent<Probe>("A", true);
        PointerRouter r;
        const Vec2 press{float(c.width) / 2, float(c.width) / 2};
        r.Queue({Kind::Down, kFinger, press});
        r.Queue({Kind::Move, kFinger, press + Vec2{0, c.distance}});
        journal.clear();
        r.Dispatch(s);
        const bool began = std::find(journal.begin(), journal.end(), "A.BeginDrag") != journal.end();
        EXPECT_EQ(began, c.begins) << "width " << c.width << " distance " << c.distance;
    }
}

TEST_F(PointerTest, DragGoesToThePressedElementWhereverThePointerIsAndUpComesBeforeEndDrag) {
    Listen(Square("A", {100, 100}, 100));
    Listen(Square("B", {300, 100}, 100));
    Send(Kind::Down, kFinger, {150, 150});
    Send(Kind::Move, kFinger, {180, 150});
    Send(Kind::Move, kFinger, {350, 150});
    Send(Kind::Move, kFinger, {700, 700});
    Send(Kind::Up, kFinger, {700, 700});
    // The move to 180 is 30 pixels from the press, so BeginDrag and the first Drag come together.
    // Later drags still go to A although the pointer is over B or over nothing, and each hover
    // change precedes the Drag of its move. The release at 700 is off A, so there is no Click
    // between Up and EndDrag.
    EXPECT_EQ(journal, (Journal{"A.Enter", "A.Down", "A.BeginDrag", "A.Drag", "A.Exit", "B.Enter", "A.Drag", "B.Exit",
                                "A.Drag", "A.Up", "A.EndDrag"}));
}

TEST_F(PointerTest, ReleaseOverAnotherElementIsNoClickOnEither) {
    Listen(Square("A", {100, 100}, 100), false);
    Listen(Square("B", {300, 100}, 100), false);
    Send(Kind::Down, kFinger, {150, 150});
    Send(Kind::Move, kFinger, {350, 150});
    Send(Kind::Up, kFinger, {350, 150});
    // Up goes to the pressed A, not to B beneath the finger; B just sees the hover end.
    EXPECT_EQ(journal, (Journal{"A.Enter", "A.Down", "A.Exit", "B.Enter", "A.Up", "B.Exit"}));
}

TEST_F(PointerTest, EnterComesBeforeTheMoveOfTheSameFrame) {
    Listen(Square("A", {100, 100}, 100));
    Listen(Square("B", {300, 100}, 100));
    Send(Kind::Down, kFinger, {150, 150});
    Send(Kind::Move, kFinger, {180, 150});
    // The drag has already begun by now, so the moves below add Drag but no second BeginDrag.
    journal.clear();
    // Two moves queued in one frame: each one's hover change is delivered before its drag.
    router.Queue({Kind::Move, kFinger, {350, 150}});
    router.Queue({Kind::Move, kFinger, {360, 150}});
    router.Dispatch(scene);
    EXPECT_EQ(journal, (Journal{"A.Exit", "B.Enter", "A.Drag", "A.Drag"}));
}

TEST_F(PointerTest, EnterIsDeliveredBeforeADragThatBeginsOnTheSameMove) {
    Listen(Square("A", {100, 100}, 100));
    Listen(Square("B", {300, 100}, 100));
    Send(Kind::Down, kFinger, {150, 150});
    journal.clear();
    // This one move goes 200 pixels, both leaving A and passing the drag threshold.
    Send(Kind::Move, kFinger, {350, 150});
    EXPECT_EQ(journal, (Journal{"A.Exit", "B.Enter", "A.BeginDrag", "A.Drag"}));
}

TEST_F(PointerTest, ElementsThatTakeNoHitsAreSeenThrough) {
    GameObject& a = Square("A", {100, 100}, 100);
    Listen(a);
    GameObject& label = Square("Label", {0, 0}, 100, &a);
    label.GetComponent<Image>()->raycastTarget = false;
    Listen(label);
    GameObject& cover = Square("Cover", {50, 50}, 300);  // drawn over A
    cover.GetComponent<Image>()->raycastTarget = false;
    GameObject& over = Square("Over", {400, 100}, 100);  // on top of nothing, hits on
    GameObject& ghost = Square("Ghost", {600, 100}, 100);
    ghost.GetComponent<Image>()->raycastTarget = false;
    GameObject& off = Square("Off", {800, 100}, 100);
    off.GetComponent<Image>()->SetEnabled(false);
    GameObject& text = scene.CreateObject("Text", &over);
    text.AddComponent<RectTransform>().Place({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    text.AddComponent<Text>();  // labels take no hits unless asked

    struct Case {
        Vec2 at;
        GameObject* hit;
    };
    const Case cases[] = {
        {{150, 150}, &a}, {{450, 150}, &over}, {{650, 150}, nullptr}, {{850, 150}, nullptr}, {{50, 50}, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(PointerRouter::HitTest(scene, c.at), c.hit) << c.at.x << "," << c.at.y;

    Send(Kind::Down, kFinger, {150, 150});
    EXPECT_EQ(journal, (Journal{"A.Enter", "A.Down"}));
}

// A round image takes the pointer on the circle it is drawn as, not in the corners of its square; a
// stretched one on its ellipse. A press in a corner goes to what lies under it.
TEST_F(PointerTest, ARoundImageTakesHitsOnlyOnItsCircle) {
    GameObject& under = Square("Under", {0, 0}, 600);
    GameObject& dot = Square("Dot", {100, 100}, 100);  // centre (150, 150), radius 50
    dot.GetComponent<Image>()->shape = ImageShape::Circle;
    GameObject& wide = Square("Wide", {300, 300}, 100);
    wide.GetComponent<RectTransform>()->sizeDelta = {200, 50};  // centre (400, 325), half 100 × 25
    wide.GetComponent<Image>()->shape = ImageShape::Circle;
    Listen(under);
    Listen(dot);
    struct Case {
        Vec2 at;
        GameObject* hit;
    };
    const Case cases[] = {
        {{150, 150}, &dot},   {{199, 150}, &dot},   {{150, 101}, &dot},    // the centre and just inside the rim
        {{186, 186}, &under}, {{110, 110}, &under},                        // corners of its square: 50.9 and 56.6 away
        {{184, 184}, &dot},                                                // 48.1 away
        {{495, 325}, &wide},  {{400, 349}, &wide},  {{490, 345}, &under},  // the ellipse and its square's corner
    };
    for (const Case& c : cases) EXPECT_EQ(PointerRouter::HitTest(scene, c.at), c.hit) << c.at.x << "," << c.at.y;

    Send(Kind::Down, kFinger, {190, 190});
    EXPECT_EQ(journal, (Journal{"Under.Enter", "Under.Down"}));
}

TEST_F(PointerTest, TheTopMostElementTakesTheHit) {
    GameObject& below = Square("Below", {100, 100}, 200);
    GameObject& above = Square("Above", {150, 150}, 100);
    // Spans 160 to 210 on the canvas, so {170, 170} lies inside all three squares, while {120,
    // 120} lies in Below alone.
    GameObject& child = Square("Child", {60, 60}, 50, &below);
    EXPECT_EQ(PointerRouter::HitTest(scene, {120, 120}), &below);
    EXPECT_EQ(PointerRouter::HitTest(scene, {170, 170}), &above);  // a later sibling beats an earlier one's child
    above.SetActive(false);
    EXPECT_EQ(PointerRouter::HitTest(scene, {170, 170}), &child);  // a child over its parent
    scene.Destroy(below);
    EXPECT_EQ(PointerRouter::HitTest(scene, {170, 170}), nullptr) << "nothing under an object being destroyed";
}

TEST_F(PointerTest, PressOutsideEveryElementStartsNoDrag) {
    Listen(Square("A", {100, 100}, 100));
    Send(Kind::Down, kFinger, {600, 600});
    Send(Kind::Move, kFinger, {150, 150});
    Send(Kind::Move, kFinger, {160, 150});
    Send(Kind::Up, kFinger, {160, 150});
    // The finger slides far enough for a drag, but the press had no target, so A gets neither drag
    // nor Up nor Click; it only sees the finger come and go.
    EXPECT_EQ(journal, (Journal{"A.Enter", "A.Exit"}));
}

TEST_F(PointerTest, DragGoesToTheNearestDragHandlerUpward) {
    GameObject& parent = Square("Parent", {100, 100}, 300);
    Listen(parent, true);
    GameObject& child = Square("Child", {0, 0}, 100, &parent);
    Listen(child, false);
    Send(Kind::Down, kFinger, {150, 150});
    Send(Kind::Move, kFinger, {180, 150});
    Send(Kind::Up, kFinger, {180, 150});
    // Enter and Exit reach the child and then its parent, while Down, Up and Click stop at the
    // child. The parent's drag does not cancel the child's click, and EndDrag comes after that
    // click.
    EXPECT_EQ(journal, (Journal{"Child.Enter", "Parent.Enter", "Child.Down", "Parent.BeginDrag", "Parent.Drag",
                                "Child.Up", "Child.Click", "Parent.EndDrag", "Child.Exit", "Parent.Exit"}));
}

TEST_F(PointerTest, OnlyTheFirstFingerDrives) {
    Listen(Square("A", {100, 100}, 100));
    Listen(Square("B", {300, 100}, 100));
    const int second = kFinger + 1;
    Send(Kind::Down, kFinger, {150, 150});
    Send(Kind::Down, second, {350, 150});
    EXPECT_FALSE(router.PrimaryWentDownThisFrame());
    Send(Kind::Move, second, {380, 150});
    Send(Kind::Up, second, {380, 150});
    EXPECT_EQ(journal, (Journal{"A.Enter", "A.Down"}));
    // The position still belongs to the first finger, unmoved by the second one's events.
    EXPECT_EQ(router.PrimaryPosition(), (Vec2{150, 150}));

    // The second finger is still down when the first lifts; it does not take over.
    Send(Kind::Down, second, {350, 150});
    Send(Kind::Up, kFinger, {150, 150});
    journal.clear();
    Send(Kind::Move, second, {360, 150});
    Send(Kind::Up, second, {360, 150});
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(router.PrimaryIsDown());

    // A new first finger drives again.
    Send(Kind::Down, second, {350, 150});
    EXPECT_EQ(journal, (Journal{"B.Enter", "B.Down"}));
}

TEST_F(PointerTest, PrimaryWentDownOnlyInTheFrameOfThePress) {
    Send(Kind::Move, kMouse, {10, 10});
    EXPECT_FALSE(router.PrimaryWentDownThisFrame());
    Send(Kind::Down, kMouse, {10, 10});  // over nothing: still a press
    EXPECT_TRUE(router.PrimaryWentDownThisFrame());
    EXPECT_TRUE(router.PrimaryIsDown());
    // An empty dispatch is a new frame, which clears the went-down flag while the button stays
    // held.
    router.Dispatch(scene);
    EXPECT_FALSE(router.PrimaryWentDownThisFrame());
    // A release, press and release in one frame: the press must still be reported although the
    // button ends up raised.
    router.Queue({Kind::Up, kMouse, {10, 10}});
    router.Queue({Kind::Down, kMouse, {10, 10}});
    router.Queue({Kind::Up, kMouse, {10, 10}});
    router.Dispatch(scene);
    EXPECT_TRUE(router.PrimaryWentDownThisFrame());
    EXPECT_FALSE(router.PrimaryIsDown());
}

TEST_F(PointerTest, ObjectsBeingDestroyedGetNothing) {
    GameObject& a = Square("A", {100, 100}, 100);
    Listen(a);
    GameObject& under = Square("Under", {100, 100}, 100);
    Listen(under);
    GameObject& top = Square("Top", {100, 100}, 100);
    Listen(top);
    scene.Destroy(top);  // still in the scene until the end of the frame
    Send(Kind::Down, kFinger, {150, 150});
    EXPECT_EQ(journal, (Journal{"Under.Enter", "Under.Down"}));

    // The pressed element is destroyed during its drag: the drag simply stops for it.
    journal.clear();
    Send(Kind::Move, kFinger, {180, 150});
    scene.Destroy(under);
    Send(Kind::Move, kFinger, {190, 150});
    Send(Kind::Up, kFinger, {190, 150});
    // Once marked, Under gets no Drag, Up, EndDrag or even Exit. The hover falls through to A,
    // which was not pressed and so gets just Enter and Exit.
    EXPECT_EQ(journal, (Journal{"Under.BeginDrag", "Under.Drag", "A.Enter", "A.Exit"}));
    // Dispatching does not step the scene, so the test carries out the pending destruction itself
    // before tapping again.
    scene.ProcessDestroy();
    Send(Kind::Down, kFinger, {150, 150});
    Send(Kind::Up, kFinger, {150, 150});
    EXPECT_EQ(journal.back(), "A.Exit");
}

TEST_F(PointerTest, DisabledHandlersGetNothing) {
    GameObject& a = Square("A", {100, 100}, 100);
    Probe& probe = Listen(a);
    Send(Kind::Down, kFinger, {150, 150});
    Send(Kind::Move, kFinger, {180, 150});
    probe.SetEnabled(false);
    Send(Kind::Move, kFinger, {190, 150});
    Send(Kind::Up, kFinger, {190, 150});
    // Disabling mid-drag cuts off the closing events as well: no Up, EndDrag or Exit follows.
    EXPECT_EQ(journal, (Journal{"A.Enter", "A.Down", "A.BeginDrag", "A.Drag"}));
}

TEST_F(PointerTest, ResetForgetsThePressAndTheHover) {
    Listen(Square("A", {100, 100}, 100));
    Send(Kind::Down, kFinger, {150, 150});
    Send(Kind::Move, kFinger, {180, 150});
    router.Reset();
    journal.clear();
    Send(Kind::Move, kFinger, {190, 150});
    Send(Kind::Up, kFinger, {190, 150});
    // The finger is over A, but with its press forgotten its move counts neither as a drag nor as
    // a hover.
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(router.PrimaryIsDown());
}

TEST_F(PointerTest, HitsFollowTheCanvasScaleAndACanvasSortedAboveWins) {
    GameObject& a = Square("A", {100, 100}, 100);
    runtime.SetScreen({540, 960});  // half the reference resolution: one canvas unit is half a pixel
    EXPECT_EQ(PointerRouter::HitTest(scene, {75, 75}), &a);
    EXPECT_EQ(PointerRouter::HitTest(scene, {150, 150}), nullptr);

    GameObject& overlay = scene.CreateObject("Overlay");
    overlay.AddComponent<RectTransform>();
    overlay.AddComponent<Canvas>().sortingOrder = 5;
    GameObject& cover = scene.CreateObject("Cover", &overlay);
    cover.AddComponent<RectTransform>().Place({0, 0}, {0, 0}, {0, 0}, {250, 250}, {0, 0});
    cover.AddComponent<Image>();
    EXPECT_EQ(PointerRouter::HitTest(scene, {75, 75}), &cover);
    overlay.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(PointerRouter::HitTest(scene, {75, 75}), &a);
}

// Many inputs in one frame: the router keeps the elements that take hits between them, so what an
// earlier input made (a new element, lines that take none) is met by the later ones as it would be
// in a frame of its own, and an element hidden in between takes no more.
TEST_F(PointerTest, InputsOfOneFrameMeetWhatTheEarlierOnesMadeAndHid) {
    struct OnDown : Component, PointerHandler {
        std::function<void()> run;
        void OnPointerDown(const PointerEventData&) override { run(); }
        [[nodiscard]] bool HandlesDrag() const override { return false; }
    };
    GameObject& pad = Square("pad", {0, 0}, 100);
    GameObject& spare = Square("spare", {300, 300}, 100);
    Listen(spare, false);
    pad.AddComponent<OnDown>().run = [&] {
        for (int i = 0; i < 50; ++i) Square("line", {0, 0}, 1000).GetComponent<Image>()->raycastTarget = false;
        Listen(Square("made", {150, 150}, 100));
        spare.SetActive(false);
    };
    router.Queue({Kind::Down, kMouse, {50, 50}});
    router.Queue({Kind::Move, kMouse, {200, 200}});
    router.Queue({Kind::Move, kMouse, {350, 350}});
    router.Dispatch(scene);
    EXPECT_EQ(journal, (Journal{"made.Enter", "made.Exit"})) << "the new element is entered; the hidden one is not";
}
