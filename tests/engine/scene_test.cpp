// Lifecycle order, weak references, deferred destruction and templates.
#include "engine/scene/scene.h"
#include "engine/scene/object.h"
#include "probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace engine;
using engine::testing::Hooks;
using engine::testing::Probe;

namespace {

// Drives a real Scene through its public calls and compares the lifecycle steps that ran, in
// order, with an expected list. Probe components write lines such as "a1.Awake" into a journal
// that lives outside the fixture, so SetUp empties it before each test. Outside a BeginBuild and
// EndBuild pair, adding a component to an active object runs Awake and OnEnable inside the call,
// while Start, Update and LateUpdate come from Step. Destroy marks objects, and the end of Step,
// or ProcessDestroy called directly, removes them. Later tests check tag queries, class lists and
// casts against the same creation order.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    std::vector<std::string>& journal = engine::testing::Journal();
    Scene scene{nullptr, "Test", 1};
};

/// A probe whose live binding is itself, so the journal shows where binding falls among the steps.
struct BoundProbe : Probe, LiveBinding {
    // The base classes are constructed before this body runs, so the object can already be handed
    // over as its own LiveBinding.
    explicit BoundProbe(std::string i) : Probe(std::move(i)) { SetLiveBinding(this); }
    void Bind() override { Note("Bind"); }
    void Unbind() override { Note("Unbind"); }
};

}  // namespace

// Awake and OnEnable form a pair for each component, so a1 is enabled before a2 is awake. Start is
// held back until the whole build has been enabled, which lets a Start rely on objects built later
// than its own.
TEST_F(SceneTest, LoadingCreatesAndEnablesObjectByObjectThenStartsAllBeforeTheFirstFrame) {
    scene.BeginBuild();
    GameObject& a = scene.CreateObject("a");
    a.AddComponent<Probe>("a1");
    a.AddComponent<Probe>("a2");
    scene.CreateObject("b").AddComponent<Probe>("b1");
    // An open build runs no step at all; without BeginBuild the AddComponent calls above would
    // already have written Awake and OnEnable lines.
    EXPECT_TRUE(journal.empty());
    scene.EndBuild(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "b1.Awake",
                                                 "b1.OnEnable", "a1.Start", "a2.Start", "b1.Start"}));
    journal.clear();
    // The first frame shows no Start because EndBuild has already run them. Update goes through
    // all three components before the first LateUpdate.
    scene.Step(0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1.Update", "a2.Update", "b1.Update", "a1.LateUpdate",
                                                 "a2.LateUpdate", "b1.LateUpdate"}));
}

TEST_F(SceneTest, RefReadsAsNoneOnlyAfterTheEndOfTheFrame) {
    GameObject& a = scene.CreateObject("a");
    Probe& p = a.AddComponent<Probe>("p");
    Ref<GameObject> ref = a.SelfRef();
    Ref<Probe> pref = p.SelfRef<Probe>();
    // Destroy without a delay only marks the object, so references to it keep working for the rest
    // of the frame.
    scene.Destroy(a);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(a.IsDestroyPending());
    // Runs the end-of-frame removal without a frame. From here on a and p refer to objects that
    // are gone, and the test may go only through ref and pref.
    scene.ProcessDestroy();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    // The component's reference empties along with its object's, and Get answers with null instead
    // of a stale pointer.
    EXPECT_EQ(pref.Get(), nullptr);
    EXPECT_EQ(journal.back(), "p.OnDestroy");
}

TEST_F(SceneTest, DelayedDestructionHappensAtTheFirstFrameAtOrAfterTheDelay) {
    GameObject& a = scene.CreateObject("a");
    Ref<GameObject> ref = a.SelfRef();
    scene.Step(0.1);  // t = 0
    // The delay counts from the time of the frame that last ran, which is 0, so the object is due
    // at 0.3: the frames at 0.1 and 0.2 leave it and the frame at 0.3 removes it.
    scene.Destroy(a, 0.3);
    scene.Step(0.1);  // 0.1
    scene.Step(0.1);  // 0.2
    EXPECT_TRUE(ref);
    scene.Step(0.1);  // 0.3
    EXPECT_FALSE(ref);
}

// Bind and Unbind follow the effective state of the component, not its own switch. Adding gives
// Awake, Bind, OnEnable; disabling gives Unbind, OnDisable; reactivating the object gives Bind and
// OnEnable without a second Awake; destruction gives Unbind, OnDisable, OnDestroy.
TEST_F(SceneTest, ALiveBindingIsBoundBeforeEachOnEnableAndUnboundBeforeEachOnDisable) {
    GameObject& a = scene.CreateObject("a");
    BoundProbe& p = a.AddComponent<BoundProbe>("p");
    p.SetEnabled(false);
    // The component is already disabled, so deactivating its object adds no line.
    a.SetActive(false);
    p.SetEnabled(true);  // on an inactive object: not live, not bound
    a.SetActive(true);
    scene.Destroy(a);
    scene.ProcessDestroy();
    EXPECT_EQ(journal, (std::vector<std::string>{"p.Awake", "p.Bind", "p.OnEnable", "p.Unbind", "p.OnDisable", "p.Bind",
                                                 "p.OnEnable", "p.Unbind", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(SceneTest, DeactivatingDisablesChildrenAndReactivatingEnablesThemOnce) {
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent);
    child.AddComponent<Probe>("c");
    // Drops the Awake and OnEnable that adding the component wrote, leaving just the effect of the
    // parent's switch.
    journal.clear();
    parent.SetActive(false);
    EXPECT_EQ(journal, std::vector<std::string>{"c.OnDisable"});
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    // Coming back calls OnEnable once and no Awake, because creation happens once in a component's
    // life.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(SceneTest, InactiveObjectIsCreatedOnFirstActivation) {
    scene.BeginBuild();
    GameObject& a = scene.CreateObject("a");
    a.SetActive(false);
    a.AddComponent<Probe>("p");
    scene.EndBuild(true);
    // An inactive object gets nothing from the end of the build, not even Awake. A disabled
    // component on an active object differs: that one does get its Awake.
    EXPECT_TRUE(journal.empty());
    // The overdue Awake and OnEnable run inside this call, while Start waits for the next Step.
    a.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    scene.Step(0.1);
    // Two lines were there before the frame, so index 2 is the first thing the frame did.
    EXPECT_EQ(journal[2], "p.Start");
}

TEST_F(SceneTest, InstantiateCreatesAndEnablesInsideTheCallAndStartsBeforeTheFirstFrame) {
    // The build function receives the fresh root and reaches the scene through it, so the same
    // prefab can be built in any scene.
    Prefab prefab{"copy", [](GameObject& root) {
                      root.AddComponent<Probe>("root");
                      root.scene().CreateObject("kid", &root).AddComponent<Probe>("kid");
                  }};
    GameObject& parent = scene.CreateObject("parent");
    // The parent has no components and therefore writes nothing to the journal.
    parent.SetLocalPosition({10, 0, 0});
    GameObject& copy = scene.Instantiate(prefab, &parent);
    EXPECT_EQ(journal, (std::vector<std::string>{"root.Awake", "root.OnEnable", "kid.Awake", "kid.OnEnable"}));
    EXPECT_EQ(copy.parent(), &parent);
    // The copy keeps a local position of 0 under the new parent, so its world x is the parent's
    // 10.
    EXPECT_EQ(copy.Position().x, 10);
    scene.Step(0.1);
    // Instantiate wrote four lines, so index 4 is the first line of the frame. Start was not run
    // inside the call.
    EXPECT_EQ(journal[4], "root.Start");
}

TEST_F(SceneTest, WorldPositionThroughParents) {
    GameObject& parent = scene.CreateObject("parent");
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalScale({2, 2, 2});
    GameObject& child = scene.CreateObject("child", &parent);
    child.SetLocalPosition({1, 0, 0});
    // World x is the parent's position plus its scale times the local x: 1 + 2 * 1 = 3.
    EXPECT_FLOAT_EQ(child.Position().x, 3);
    child.SetPosition({0, 0, 0});
    // Setting a world position solves for the local one: (0 - 1) / 2 = -0.5.
    EXPECT_FLOAT_EQ(child.localPosition().x, -0.5f);
    child.SetParent(nullptr);
    // Detaching keeps the world position and rewrites the local one. Had the local value been
    // kept, x would now read -0.5.
    EXPECT_FLOAT_EQ(child.Position().x, 0);
}

TEST_F(SceneTest, DisablingAndReenablingAComponentCallsEachStepOnceAndStartsOnlyOnce) {
    GameObject& a = scene.CreateObject("a");
    Probe& p = a.AddComponent<Probe>("p");
    // Gets Start and a first round of steps out of the way, so that a second Start would show up
    // after the clear.
    scene.Step(0.1);
    journal.clear();
    p.SetEnabled(false);
    // Repeating the current state must not call OnDisable again; the same goes for the second
    // enable below.
    p.SetEnabled(false);
    // A frame spent disabled leaves no line, which is why the expected list holds a single Update
    // and LateUpdate.
    scene.Step(0.1);
    p.SetEnabled(true);
    p.SetEnabled(true);
    scene.Step(0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.OnDisable", "p.OnEnable", "p.Update", "p.LateUpdate"}));
}

TEST_F(SceneTest, AComponentDisabledAtCreationIsCreatedButStartsOnlyOnceEnabled) {
    scene.BeginBuild();
    Probe& p = scene.CreateObject("a").AddComponent<Probe>("p");
    // Switched off while the build is still open, before the component has had any step.
    p.SetEnabled(false);
    scene.EndBuild(true);
    scene.Step(0.1);
    // Awake depends on the object being active, OnEnable and Start on the component being enabled
    // too, so one line is all that a build and a whole frame produce.
    EXPECT_EQ(journal, std::vector<std::string>{"p.Awake"});
    EXPECT_FALSE(p.isActiveAndEnabled());
    p.SetEnabled(true);
    scene.Step(0.1);
    // OnEnable came from SetEnabled itself; the overdue Start came at the beginning of the next
    // frame, ahead of that frame's Update.
    EXPECT_EQ(journal, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(SceneTest, DeactivatingAnAncestorLeavesChildrenThatWereInactiveAlone) {
    // root > mid > (on, off): reactivating the root brings back only what was active itself.
    GameObject& root = scene.CreateObject("root");
    GameObject& mid = scene.CreateObject("mid", &root);
    scene.CreateObject("on", &mid).AddComponent<Probe>("on");
    GameObject& off = scene.CreateObject("off", &mid);
    off.AddComponent<Probe>("off");
    // Clears the object's own flag, which stays cleared whatever happens to its ancestors.
    off.SetActive(false);
    journal.clear();

    root.SetActive(false);
    // The off probe was disabled earlier and must not be disabled a second time.
    EXPECT_EQ(journal, std::vector<std::string>{"on.OnDisable"});
    // An ancestor's switch never touches the flags below it: mid still counts as active itself and
    // is inactive only through root.
    EXPECT_TRUE(mid.activeSelf());
    EXPECT_FALSE(mid.activeInHierarchy());
    root.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"on.OnDisable", "on.OnEnable"}));
    EXPECT_FALSE(off.activeInHierarchy());
}

TEST_F(SceneTest, MovingAnObjectUnderAnInactiveParentDisablesIt) {
    GameObject& hidden = scene.CreateObject("hidden");
    hidden.SetActive(false);
    GameObject& a = scene.CreateObject("a");
    a.AddComponent<Probe>("p");
    journal.clear();
    // Changing the parent works out the effective state again: the object's own flag stays set,
    // but the hidden parent overrules it until the object is detached.
    a.SetParent(&hidden);
    a.SetParent(nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.OnDisable", "p.OnEnable"}));
}

TEST_F(SceneTest, DestroyingAParentDisablesThenDestroysItsChildrenAtTheEndOfTheFrame) {
    GameObject& parent = scene.CreateObject("parent");
    parent.AddComponent<Probe>("parent");
    GameObject& child = scene.CreateObject("child", &parent);
    child.AddComponent<Probe>("child");
    Ref<GameObject> childRef = child.SelfRef();
    scene.Step(0.1);
    journal.clear();

    scene.Destroy(parent);
    scene.Destroy(parent);  // a second request changes nothing
    // The mark spreads to the children at once, before any of them is removed.
    EXPECT_TRUE(child.IsDestroyPending());
    // Tag queries leave out marked objects immediately, even though both still exist and still
    // have a frame to run.
    EXPECT_TRUE(scene.FindObjectsWithTag("Untagged").empty());
    EXPECT_TRUE(journal.empty());
    // Removal goes object by object, disabling and destroying the parent before the child is
    // disabled, rather than disabling everything first.
    scene.Step(0.1);
    // Both still get the frame they were marked in.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"parent.Update", "child.Update", "parent.LateUpdate", "child.LateUpdate",
                                        "parent.OnDisable", "parent.OnDestroy", "child.OnDisable", "child.OnDestroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(scene.objects().empty());
}

TEST_F(SceneTest, ObjectsAreFoundByTheTagTheyHaveNowInCreationOrderWhileActiveAndNotDestroyed) {
    std::vector<GameObject*> o;
    // The pointers stay good while more objects are created, because the scene holds its objects
    // by pointer.
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) o.push_back(&scene.CreateObject(name));
    auto found = [&](std::string_view tag) {
        std::vector<std::string> names;
        for (const GameObject* g : scene.FindObjectsWithTag(tag)) names.push_back(g->name);
        return names;
    };
    // Tagged out of creation order, retagged, untagged, hidden and destroyed.
    o[4]->SetTag("BOX");
    o[1]->SetTag("BOX");
    o[3]->SetTag("BOX");
    o[0]->SetTag("WALL");
    o[5]->SetTag("BOX");
    // The tags were given in the order e, b, d, f; the answer is in creation order.
    EXPECT_EQ(found("BOX"), (std::vector<std::string>{"b", "d", "e", "f"}));
    o[1]->SetTag("WALL");
    o[3]->SetTag(kUntaggedTag);
    o[4]->SetActive(false);
    scene.Destroy(*o[5]);
    // Each former holder drops out for its own reason: b and d have other tags now, e is inactive
    // and f is marked for destruction though still present.
    EXPECT_TRUE(found("BOX").empty());
    EXPECT_EQ(found("WALL"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(found(kUntaggedTag), (std::vector<std::string>{"c", "d"}));
    EXPECT_TRUE(found("NONE").empty());
    // The end of this frame really removes f, so o[5] must not be used after it.
    scene.Step(1.0 / 60);
    o[4]->SetActive(true);
    o[2]->SetTag("BOX");
    // Hiding e did not cost it its tag, so it is found again once active. The newly tagged c comes
    // before it, having been created earlier.
    EXPECT_EQ(found("BOX"), (std::vector<std::string>{"c", "e"}));
}

// The immediate request wins and the first frame removes the object. The delayed one falls due at
// 0.2, in the third frame, when its target no longer exists, and the fourth frame runs past that
// time.
TEST_F(SceneTest, DelayedDestructionOfAnObjectAlreadyDestroyedIsHarmless) {
    GameObject& a = scene.CreateObject("a");
    a.AddComponent<Probe>("p");
    scene.Destroy(a, 0.2);
    scene.Destroy(a);
    scene.Step(0.1);
    scene.Step(0.1);
    scene.Step(0.1);
    scene.Step(0.1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "p.OnDestroy"), 1);
}

TEST_F(SceneTest, AnObjectMadeDuringAFrameStartsInTheNextFrame) {
    struct Spawner : Component {
        void Update() override {
            // Creates the object in the middle of the Update pass, and just once, so the second
            // frame adds no further lines.
            if (!made) made = &scene().CreateObject("late").AddComponent<Probe>("late");
        }
        Probe* made = nullptr;
    };
    scene.CreateObject("spawner").AddComponent<Spawner>();
    scene.Step(0.1);
    // The newcomer misses the rest of this frame, including the LateUpdate pass that had not begun
    // when it was made.
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    scene.Step(0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update",
                                                 "late.LateUpdate"}));
}

TEST_F(SceneTest, AComponentMayAddComponentsToItsOwnObjectWhileBeingEnabledOrDisabled) {
    // Each enable or disable adds a batch of probes: the object's component list grows while it is walked.
    struct Grower : Component {
        int batches = 0;
        void Grow() {
            // Sixteen additions at a time make the list outgrow its storage, so a walk that held
            // an iterator or reference into it would be left dangling. The names use the batch
            // number from before the increment.
            for (int i = 0; i < 16; ++i) gameObject().AddComponent<Probe>("g" + std::to_string(batches));
            ++batches;
        }
        void OnEnable() override { Grow(); }
        void OnDisable() override { Grow(); }
    };
    GameObject& a = scene.CreateObject("a");
    Grower& g = a.AddComponent<Grower>();
    a.SetActive(false);
    a.SetActive(true);
    // Read before the destruction below, since g is gone after it.
    EXPECT_EQ(g.batches, 3);
    scene.Destroy(a);
    scene.ProcessDestroy();
    // Four batches: enabled, disabled, enabled again, disabled by the destruction. Every probe was
    // created and every one destroyed, the last batch included.
    auto count = [&](const std::string& suffix) {
        return std::count_if(journal.begin(), journal.end(), [&](const std::string& j) {
            // The length test comes first because the subtraction is unsigned and would wrap for a
            // line shorter than the suffix.
            return j.size() > suffix.size() && j.compare(j.size() - suffix.size(), suffix.size(), suffix) == 0;
        });
    };
    // Four batches of 16 make 64. Grower writes no lines itself, and the batch added while the
    // object is being destroyed still gets both its Awake and its OnDestroy.
    EXPECT_EQ(count(".Awake"), 64);
    EXPECT_EQ(count(".OnDestroy"), 64);
}

namespace {
// Overrides no step, so the frame passes have no reason to keep it.
struct Marker : Component {};
struct Counter : Component {
    int updates = 0, lateUpdates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
};
}  // namespace

TEST_F(SceneTest, AClassListFollowsComponentsAsTheyComeAndGoInObjectOrder) {
    GameObject& a = scene.CreateObject("a");
    Marker& a1 = a.AddComponent<Marker>();
    GameObject& b = scene.CreateObject("b");
    // A component of another class in between, which the Marker list must skip.
    b.AddComponent<Probe>("b0");
    Marker& b1 = b.AddComponent<Marker>();
    auto names = [&] {
        std::vector<std::string> out;
        for (const Marker* m : scene.ComponentsOfClass<Marker>()) out.push_back(m->gameObject().name);
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b"}));
    Marker& b2 = b.AddComponent<Marker>();  // on the newest object: appended
    EXPECT_EQ(scene.ComponentsOfClass<Marker>(), (std::vector<Marker*>{&a1, &b1, &b2}));
    // Appending would be wrong here: the list runs by object first, so a2 goes between a1 and b1
    // although it is the newest component.
    Marker& a2 = a.AddComponent<Marker>();  // on an older one: still in object order
    EXPECT_EQ(scene.ComponentsOfClass<Marker>(), (std::vector<Marker*>{&a1, &a2, &b1, &b2}));
    scene.Destroy(a);
    scene.Step(1.0 / 60);
    // Both markers of a have left the list, and a1 and a2 may no longer be used.
    EXPECT_EQ(scene.ComponentsOfClass<Marker>(), (std::vector<Marker*>{&b1, &b2}));
    GameObject& c = scene.CreateObject("c");
    c.AddComponent<Marker>();
    // The name b appears twice because the list holds components, not objects, and b has two
    // markers.
    EXPECT_EQ(names(), (std::vector<std::string>{"b", "b", "c"}));
}

TEST_F(SceneTest, ObjectsDestroyedInAnyOrderLeaveTheSceneTheClassListsAndThePassesAndTheRestStay) {
    // A frame that destroys an older object, then a newer one, and one that destroys the oldest:
    // every list lets go of exactly those, wherever they stand.
    std::vector<GameObject*> objects;
    std::vector<Counter*> counters;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        GameObject& o = scene.CreateObject(name);
        o.AddComponent<Marker>();
        counters.push_back(&o.AddComponent<Counter>());
        objects.push_back(&o);
    }
    // Each object carries exactly one Marker, so the class list must name the same objects in the
    // same order as the scene does; this is checked on each call.
    auto left = [&] {
        std::vector<std::string> names, marked;
        for (const auto& o : scene.objects()) names.push_back(o->name);
        for (const Marker* m : scene.ComponentsOfClass<Marker>()) marked.push_back(m->gameObject().name);
        EXPECT_EQ(marked, names);
        return names;
    };
    EXPECT_EQ(left().size(), 5u);
    scene.Step(1.0 / 60);
    scene.Destroy(*objects[1]);
    scene.Destroy(*objects[3]);
    scene.Step(1.0 / 60);
    EXPECT_EQ(left(), (std::vector<std::string>{"a", "c", "e"}));
    scene.Destroy(*objects[0]);
    scene.Step(1.0 / 60);
    EXPECT_EQ(left(), (std::vector<std::string>{"c", "e"}));
    scene.Step(1.0 / 60);
    // The counters of a, b and d were destroyed with their objects, so only c and e can be read.
    // They lived through all four frames, and a skipped or doubled turn after a removal would
    // change the 4.
    for (const size_t i : {2u, 4u}) {
        EXPECT_EQ(counters[i]->updates, 4);
        EXPECT_EQ(counters[i]->lateUpdates, 4);
    }
}

TEST_F(SceneTest, ComponentsWithoutAFrameStepAreLeftOutAndTheOthersKeepTheirTurns) {
    // Many components without steps beside a few with them: once those without are left out of the
    // passes, the others are still called every frame, in order, and newcomers join.
    GameObject& crowd = scene.CreateObject("crowd");
    // Forty components that have nothing to do in a frame, all standing before the one that does.
    for (int i = 0; i < 40; ++i) crowd.AddComponent<Marker>();
    Counter& first = crowd.AddComponent<Counter>();
    for (int frame = 0; frame < 5; ++frame) scene.Step(1.0 / 60);
    // Created between frames, so it takes part from the very next one and gets 5 of the 10.
    Counter& late = scene.CreateObject("late").AddComponent<Counter>();
    for (int frame = 0; frame < 5; ++frame) scene.Step(1.0 / 60);
    EXPECT_EQ(first.updates, 10);
    EXPECT_EQ(first.lateUpdates, 10);
    EXPECT_EQ(late.updates, 5);
    EXPECT_EQ(late.lateUpdates, 5);
}

TEST_F(SceneTest, AComponentComingBackToLifeDuringAPassRunsThenOnlyIfItComesAfterTheOneRunning) {
    // An object shown again by another component's step: it takes its turn in that same pass when
    // it was made after the one showing it, and from the next frame when before; either way the
    // frame's steps keep the order the objects were made in, even after it was hidden long enough
    // to be let go of and after a third object was added to the pass meanwhile.
    struct Case {
        const char* what;
        bool shownMadeFirst;
        std::vector<std::string> frameShown, frameAfter;
    };
    const Case cases[] = {
        {"made after the one showing it", false, {"shower.Update", "shown.Update"}, {"shower.Update", "shown.Update"}},
        {"made before the one showing it", true, {"shower.Update"}, {"shown.Update", "shower.Update"}},
    };
    for (const Case& c : cases) {
        // Each case gets its own scene, while the journal is shared and has to be emptied by hand.
        Scene s{nullptr, "Test", 1};
        GameObject* shown = nullptr;
        auto makeShown = [&] {
            shown = &s.CreateObject("shown");
            shown->AddComponent<Probe>("shown");
        };
        if (c.shownMadeFirst) makeShown();
        GameObject& shower = s.CreateObject("shower");
        Hooks& hooks = shower.AddComponent<Hooks>();
        if (!c.shownMadeFirst) makeShown();
        bool show = false;
        // The hook reads show by reference, so the test can switch the behaviour on for a single
        // frame without replacing the hook.
        hooks.update = [&](Hooks&) {
            journal.push_back("shower.Update");
            if (show) shown->SetActive(true);
        };
        s.Step(1.0 / 60);
        // Hidden after a full frame, so its Start is behind it. When shown again it can update at
        // once, unlike a newly created object, which waits for the next frame.
        shown->SetActive(false);
        for (int frame = 0; frame < 8; ++frame) s.Step(1.0 / 60);  // long enough to be let go of
        // A Counter writes no journal lines, so it changes the pass without appearing in the
        // expected lists.
        s.CreateObject("newcomer").AddComponent<Counter>();
        s.Step(1.0 / 60);

        // Returns the Update lines since the last call and empties the journal. LateUpdate lines
        // do not match, because the suffix includes the dot.
        auto updates = [&] {
            std::vector<std::string> seen;
            for (const std::string& line : journal)
                if (line.ends_with(".Update")) seen.push_back(line);
            journal.clear();
            return seen;
        };
        journal.clear();
        show = true;
        s.Step(1.0 / 60);
        // If shown was made first, the pass has already gone by its place when shower brings it
        // back, so it has no turn in this frame.
        EXPECT_EQ(updates(), c.frameShown) << c.what;
        show = false;
        s.Step(1.0 / 60);
        EXPECT_EQ(updates(), c.frameAfter) << c.what;
    }
}

namespace {

// Has no tie to Component, so a component can be seen as a Greeter only by a cast that looks at
// its actual class.
struct Greeter {
    virtual ~Greeter() = default;
    virtual std::string Greet() const = 0;
};
struct Shape : Component {};
/// Derives from a second base before the component one, so the component base is not at the start.
struct Square : Greeter, Shape {
    std::string Greet() const override { return "square"; }
};
struct Circle : Shape {};

}  // namespace

TEST_F(SceneTest, ComponentsAreFoundByTheirClassABaseClassOrAnInterfaceAndNeverByAnother) {
    // What each class of component is is worked out once and kept: asking in any order, for any
    // class, must give what a cast gives, and the found component must be the whole one.
    GameObject& plain = scene.CreateObject("plain");
    plain.AddComponent<Probe>("p");
    Circle& circle = plain.AddComponent<Circle>();
    GameObject& fancy = scene.CreateObject("fancy");
    Square& square = fancy.AddComponent<Square>();
    // The first round works the answers out and the second reads them back, so a wrong kept answer
    // fails in round two.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(plain.GetComponent<Shape>(), &circle);
        EXPECT_EQ(plain.GetComponent<Square>(), nullptr);
        EXPECT_EQ(fancy.GetComponent<Circle>(), nullptr);
        // The Shape part does not sit at the start of a Square, so this conversion shifts the
        // address. A lookup that returned the raw component address would fail.
        EXPECT_EQ(fancy.GetComponent<Shape>(), static_cast<Shape*>(&square));
        EXPECT_EQ(fancy.GetComponent<Square>(), &square);
        EXPECT_EQ(ComponentCast<Greeter>(fancy.components()[0].get()), static_cast<Greeter*>(&square));
        // Index 1 is the circle, after the probe; it is no Greeter, so the cast gives null.
        EXPECT_EQ(ComponentCast<Greeter>(plain.components()[1].get()), nullptr);
        EXPECT_EQ(fancy.GetComponentRef<Square>().Get(), &square);
    }
    EXPECT_EQ(scene.FindFirstActive<Shape>(), static_cast<Shape*>(&circle));
    // Circle and Square both count as Shape, while the probe does not.
    EXPECT_EQ(scene.CountActive<Shape>(), 2);
    EXPECT_EQ(scene.ComponentsOfClass<Square>(), (std::vector<Square*>{&square}));
}

using SceneDeathTest = SceneTest;

// Require is checked in every build, not only where the code's own checks are on: a missing sibling
// stops the program with the object's name and the class, never runs on through a null pointer.
TEST_F(SceneDeathTest, ARequiredComponentIsTheOneFoundAndAMissingOneStopsNamingTheObjectAndTheClass) {
    GameObject& fancy = scene.CreateObject("fancy");
    Square& square = fancy.AddComponent<Square>();
    EXPECT_EQ(&fancy.Require<Square>(), &square);
    EXPECT_EQ(&fancy.Require<Shape>(), static_cast<Shape*>(&square));
    // The statement runs in a child process that is expected to die. The pattern allows any prefix
    // before Circle because an unnamed namespace is printed differently by different compilers.
    EXPECT_DEATH_IF_SUPPORTED((void)fancy.Require<Circle>(),
                              "scene_test.cpp:[0-9]+: check failed: \"fancy\" has no .*::Circle");
    // The object is created in that child process, so the scene of the running test never gains
    // it.
    EXPECT_DEATH_IF_SUPPORTED((void)scene.CreateObject("plain").Require<Probe>(),
                              "\"plain\" has no engine::testing::Probe");
}
