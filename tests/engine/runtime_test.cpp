// Opening and replacing scenes, asynchronous loads and the per-scene random seed.
#include "engine/scene/runtime.h"
#include "engine/core/log.h"
#include "engine/store/progress_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "probe.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using engine::testing::Hooks;
using engine::testing::Journal;
using engine::testing::Probe;

namespace {

// Sixty steps make a second, so a `Wait(0.5)` spans 30 of them; the clock test below counts on
// that figure.
constexpr double kDt = 1.0 / 60;

// Registers "A" and "B" with builders that count each opening and add one probe named after the
// scene. Neither is loaded here, so each test starts without a scene and its first `LoadScene`
// opens at once.
class RuntimeTest : public ::testing::Test {
protected:
    RuntimeTest() {
        // The journal is one static vector shared by the whole process, so entries from an earlier
        // test would otherwise show up in this one's comparisons.
        Journal().clear();
        // `name` is captured by value because the builder runs later, inside a load, when the loop
        // variable is gone. It points to a string literal, which outlives every runtime.
        for (const char* name : {"A", "B"})
            runtime.AddScene(name, [this, name](Scene& s) {
                ++opened[name];
                s.CreateObject(name).AddComponent<Probe>(name);
            });
    }

    Runtime runtime{{}, 7};
    std::map<std::string, int> opened;
};

}  // namespace

TEST_F(RuntimeTest, TheFirstSceneOpensAtOnceAndStartsBeforeTheFirstFrame) {
    // No `Step` follows: with no scene to replace, the load completes inside this call, start
    // included.
    runtime.LoadScene("A");
    ASSERT_NE(runtime.scene(), nullptr);
    EXPECT_EQ(runtime.scene()->name(), "A");
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start"}));
}

TEST_F(RuntimeTest, LoadSceneReplacesAtTheEndOfTheFrameAfterDisablingAndDestroyingTheOldScene) {
    runtime.AddScene("Old", [](Scene& s) {
        s.CreateObject("first").AddComponent<Probe>("first");
        Hooks& h = s.CreateObject("loader").AddComponent<Hooks>();
        h.update = [](Hooks& self) {
            // The scene's first step runs with `frame()` at 0, so the request falls in the second
            // step, whose calls are journalled on their own.
            if (self.scene().frame() == 1) self.scene().runtime()->LoadScene("B");
        };
        // Created after the loader, so its update comes after the request and shows that the frame
        // is finished before the scene is replaced.
        s.CreateObject("last").AddComponent<Probe>("last");
    });
    runtime.LoadScene("Old");
    runtime.Step(kDt);
    // A `Ref` rather than a pointer, because the object is gone after the next step and the last
    // check asks whether the reference has noticed.
    const Ref<GameObject> old = runtime.scene()->objects().front()->SelfRef();
    Journal().clear();
    runtime.Step(kDt);
    // Teardown goes object by object, disable then destroy, rather than disabling the whole scene
    // first. The new scene is built after the last of these.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"first.Update", "last.Update", "first.LateUpdate", "last.LateUpdate",
                                                   "first.OnDisable", "first.OnDestroy", "last.OnDisable",
                                                   "last.OnDestroy", "B.Awake", "B.OnEnable", "B.Start"}));
    EXPECT_EQ(runtime.scene()->name(), "B");
    EXPECT_FALSE(old);
}

// A frame that writes progress and asks for the next scene saves first: a crash while the next
// scene is being built never loses what the frame chose.
TEST(RuntimeSaves, AFrameThatChangesTheSceneSavesItsWritesBeforeTheNextSceneIsBuilt) {
    // A plain `TEST` has no fixture constructor to clear the shared journal.
    Journal().clear();
    // Declared before the runtime, which holds a pointer to it, so that it is destroyed after it.
    ProgressStore store;
    // The observer writes to the same journal as the builder and the probe, which puts writes,
    // saves and scene construction in one comparable order.
    store.SetObserver({[](const std::string& key, int32_t) { Journal().push_back("set " + key); },
                       [] { Journal().push_back("save"); }});
    Runtime runtime{{&store}, 7};
    runtime.AddScene("Old", [](Scene& s) {
        s.CreateObject("chooser").AddComponent<Hooks>().update = [](Hooks& self) {
            self.scene().runtime()->store().SetInt("LAST_RANDOM_LEVEL", 5);
            self.scene().runtime()->store().RequestSave();
            self.scene().runtime()->LoadScene("Next");
        };
    });
    runtime.AddScene("Next", [](Scene& s) {
        Journal().push_back("build Next");
        s.CreateObject("next").AddComponent<Probe>("next");
    });
    runtime.LoadScene("Old");
    runtime.Step(kDt);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"set LAST_RANDOM_LEVEL", "save", "build Next", "next.Awake",
                                                   "next.OnEnable", "next.Start"}));
}

TEST_F(RuntimeTest, AnAsyncLoadReportsProgressUpToOneAndOpensTheSceneInTheFrameItIsDone) {
    runtime.LoadScene("A");
    runtime.Step(kDt);
    auto load = runtime.LoadSceneAsync("B");
    EXPECT_EQ(load->progress, 0);
    EXPECT_FALSE(load->isDone);
    float last = 0;
    int frames = 0;
    while (!load->isDone) {
        // Caps the loop: a load that never finishes fails the test instead of hanging it.
        ASSERT_LT(frames, 1000) << "the load never completes";
        EXPECT_EQ(runtime.scene()->name(), "A") << "the old scene plays on while the load runs";
        runtime.Step(kDt);
        ++frames;
        EXPECT_GE(load->progress, last);
        last = load->progress;
    }
    EXPECT_EQ(load->progress, 1);
    EXPECT_EQ(runtime.scene()->name(), "B");
    EXPECT_EQ(opened["B"], 1);
    // One more step shows that the finished load is not carried out a second time.
    runtime.Step(kDt);
    EXPECT_EQ(opened["B"], 1);
}

TEST_F(RuntimeTest, AnImmediateRequestIsFoldedIntoAnAsyncLoadOfTheSameSceneOnly) {
    struct Case {
        const char* immediate;
        int framesUntilB;  // the frame in which "B" is first the scene (0: the first frame)
        int openedB;
    };
    for (const Case c : {Case{"B", Runtime::kAsyncLoadFrames, 1}, Case{"A", 0, 1}}) {
        Runtime rt{{}, 7};
        std::map<std::string, int> count;
        for (const char* name : {"A", "B"}) rt.AddScene(name, [&count, name](Scene&) { ++count[name]; });
        rt.AddScene("Loader", [](Scene&) {});
        rt.LoadScene("Loader");
        // "Loader" is already open, so this request waits for the end of a frame and is still
        // pending when the asynchronous one arrives.
        rt.LoadScene(c.immediate);
        rt.LoadSceneAsync("B");
        int frame = 0;
        // The cap ends the loop if "B" never opens; its count is then 0 and the check below fails.
        while (rt.scene()->name() != "B" && frame < 100) {
            rt.Step(kDt);
            ++frame;
        }
        // A `framesUntilB` of 0 also expects `kAsyncLoadFrames`, so both cases wait the same
        // number of steps for "B".
        EXPECT_EQ(frame, c.framesUntilB == 0 ? Runtime::kAsyncLoadFrames : c.framesUntilB) << c.immediate;
        EXPECT_EQ(count["B"], c.openedB) << c.immediate;
    }
}

TEST_F(RuntimeTest, ASceneOpenedByAReplacementKeepsTheSameClockAsTheFirstScene) {
    // A sequence started at start resumes after the same number of the scene's own frames, whether the
    // scene was the first one or replaced another.
    struct Seen {
        // -1 marks a wait that never resumed. If neither did, the difference checked at the end
        // would be 0, not 30.
        int updatesBeforeNextFrame = -1, updatesBeforeWait = -1;
    };
    std::map<std::string, Seen> seen;
    for (const char* name : {"First", "Second"})
        runtime.AddScene(name, [&seen, name](Scene& s) {
            Hooks& h = s.CreateObject("timer").AddComponent<Hooks>();
            // Shared by the update hook and the sequence, which reads the count each time it
            // resumes.
            auto updates = std::make_shared<int>(0);
            h.update = [updates](Hooks&) { ++*updates; };
            h.start = [&seen, name, updates](Hooks& self) {
                // The lambda captures nothing and takes parameters instead: the closure is a
                // temporary that dies at the end of this statement, while parameters live in the
                // coroutine frame across each `co_await`. `out` stays valid because a `std::map`
                // does not move its elements when others are inserted.
                self.StartSequence([](Seen& out, std::shared_ptr<int> n) -> Sequence {
                    co_await NextFrame();
                    out.updatesBeforeNextFrame = *n;
                    co_await Wait(0.5);
                    out.updatesBeforeWait = *n;
                }(seen[name], updates));
            };
        });
    runtime.LoadScene("First");
    for (int f = 0; f < 40; ++f) runtime.Step(kDt);
    runtime.LoadScene("Second");
    // One step more than for "First": the first of the 41 is still played by the old scene and
    // opens "Second" at its end, which leaves 40 frames for each scene.
    for (int f = 0; f < 41; ++f) runtime.Step(kDt);
    EXPECT_EQ(runtime.scene()->name(), "Second");
    EXPECT_EQ(seen["Second"].updatesBeforeNextFrame, seen["First"].updatesBeforeNextFrame);
    EXPECT_EQ(seen["Second"].updatesBeforeWait, seen["First"].updatesBeforeWait);
    EXPECT_EQ(seen["First"].updatesBeforeWait - seen["First"].updatesBeforeNextFrame, 30);
}

TEST_F(RuntimeTest, EachSceneDrawsFromItsOwnGeneratorReproduciblyFromTheRunSeed) {
    // Returns ten numbers, five from each of two openings of the same scene. `scenesBefore` shifts
    // the runtime's count of opened scenes.
    auto draws = [](uint64_t seed, int scenesBefore = 0) {
        Runtime rt{{}, seed, scenesBefore};
        std::vector<int> out;
        rt.AddScene("S", [&out](Scene& s) {
            for (int i = 0; i < 5; ++i) out.push_back(s.random().Range(0, 1000));
        });
        rt.LoadScene("S");
        // A scene is open by now, so this second request waits for the step below.
        rt.LoadScene("S");
        rt.Step(kDt);  // the second opening
        return out;
    };
    const std::vector<int> run = draws(42);
    // Asserted, not just expected, because the slices below step five elements into the vector.
    ASSERT_EQ(run.size(), 10u);
    EXPECT_EQ(draws(42), run);
    EXPECT_NE(std::vector<int>(run.begin(), run.begin() + 5), std::vector<int>(run.begin() + 5, run.end()))
        << "a reopened scene draws anew";
    EXPECT_NE(draws(43), run);
    // A runtime that counts one scene before its first draws in it as the run did in its second.
    const std::vector<int> later = draws(42, 1);
    EXPECT_EQ(std::vector<int>(later.begin(), later.begin() + 5), std::vector<int>(run.begin() + 5, run.end()));
}

TEST_F(RuntimeTest, AnUnknownSceneIsReportedAndLeavesNoScene) {
    std::vector<std::string> errors;
    // The sink is declared after `errors`, which it fills by reference, so it is removed first.
    // The text is a view and is copied into a string of its own.
    LogSinkScope sink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    runtime.LoadScene("Nowhere");
    EXPECT_EQ(runtime.scene(), nullptr);
    EXPECT_EQ(errors, std::vector<std::string>{"scene \"Nowhere\" does not exist"});
    // There is nothing to compare here: stepping a runtime without a scene simply has to return.
    runtime.Step(kDt);
}

// Pointer input still reaches a paused scene's overlay: the game's pause tests press its buttons.
TEST_F(RuntimeTest, APausedFrameRunsNoStepTakesNoTimeAndDropsItsKeys) {
    runtime.LoadScene("A");
    runtime.Step(kDt);
    runtime.SetPaused(true);
    const int64_t frame = runtime.frame();
    const double time = runtime.time();
    Journal().clear();
    runtime.QueueKey("A");
    // Five steps would add 5/60 s to a running clock; here both the frame count and the time must
    // stay put.
    for (int i = 0; i < 5; ++i) runtime.Step(kDt);
    EXPECT_TRUE(Journal().empty()) << "no frame step, late step or start while paused";
    EXPECT_EQ(runtime.frame(), frame);
    EXPECT_EQ(runtime.time(), time);
    EXPECT_TRUE(runtime.keysThisFrame().empty()) << "keys typed while paused are dropped";

    runtime.SetPaused(false);
    runtime.Step(kDt);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.Update", "A.LateUpdate"}));
    EXPECT_EQ(runtime.frame(), frame + 1);
    // Time grows by a single `kDt`, so the paused steps are not made up for afterwards. The
    // tolerance covers rounding in the addition, whereas the unchanged time above is compared
    // exactly.
    EXPECT_DOUBLE_EQ(runtime.time(), time + kDt);
}

TEST_F(RuntimeTest, AReplacementAskedForWhilePausedOpensOnTheStoppedClockAndRuns) {
    runtime.LoadScene("A");
    runtime.Step(kDt);
    runtime.SetPaused(true);
    const int64_t frame = runtime.frame();
    runtime.LoadScene("B");
    // The request is honoured at the end of a step even though the paused scene itself does not
    // advance.
    runtime.Step(kDt);
    EXPECT_EQ(runtime.scene()->name(), "B");
    EXPECT_FALSE(runtime.paused()) << "a new scene starts running";
    EXPECT_EQ(runtime.frame(), frame);
    // The new scene reads the runtime's frame number instead of counting from zero.
    EXPECT_EQ(runtime.scene()->frame(), frame);
}

// A game played on a runtime of its own while another is made (as a rival's race is played ahead of
// the real one) lays its scene out on its own screen; the lookups go to the runtime that opened last.
TEST(RuntimeScreen, EachRuntimeLaysItsSceneOutOnItsOwnScreen) {
    const SceneBuilder canvasScene = [](Scene& s) {
        GameObject& c = s.CreateObject("Canvas");
        c.AddComponent<RectTransform>();
        c.AddComponent<Canvas>();
    };
    // The canvas is the first object created, so it is at the front, and its position is the
    // centre of the screen it was laid out on.
    const auto centre = [](const Runtime& r) { return r.scene()->objects().front()->Position(); };
    Runtime ahead({}, 1);
    ahead.SetScreen({1080, 1920});
    ahead.AddScene("C", canvasScene);
    ahead.LoadScene("C");
    // No `SetScreen` here: this runtime keeps its default screen, whose centre of (270, 480) means
    // 540 × 960.
    Runtime shown({}, 1);
    shown.AddScene("C", canvasScene);
    shown.LoadScene("C");
    // Stepped after `shown` has opened, so a layout that looked up the latest runtime's screen
    // would give 270 here instead of 540.
    ahead.Step(kDt);
    shown.Step(kDt);
    EXPECT_FLOAT_EQ(centre(ahead).x, 540);
    EXPECT_FLOAT_EQ(centre(ahead).y, 960);
    EXPECT_FLOAT_EQ(centre(shown).x, 270);
    EXPECT_FLOAT_EQ(centre(shown).y, 480);
    EXPECT_EQ(Runtime::CurrentScene(), shown.scene());
}
