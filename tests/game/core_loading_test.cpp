// The loader scene: the log line, the level choice, the bar while the level loads, and one opening.
#include "support/GameTest.h"

#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "game/core/AutoLoading.h"
#include "game/core/LevelChoice.h"
#include "game/core/Progress.h"
#include "game/level/GameScenes.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

using game::testing::GameTest;

namespace {

/// Watches the loader screen at the end of every frame.
struct LoaderWatch : engine::Component {
    // Both pointers lead to vectors of the fixture, because the component goes away with the
    // loader scene while the samples are read after it. They have to be set before the first
    // LateUpdate, which uses them unchecked.
    std::vector<float>* bar = nullptr;
    std::vector<bool>* shown = nullptr;
    void LateUpdate() override {
        auto* loading = scene().FindFirstActive<game::AutoLoading>();
        bar->push_back(loading->slider->value);
        // Records false both when there is no canvas and when its object is inactive, so either
        // way of taking the screen down counts as hidden.
        shown->push_back(loading->canvas && loading->canvas->gameObject().activeInHierarchy());
    }
};

// Launch drives the whole loading sequence and leaves three records behind: how often each level
// scene was built, and one bar value and one visibility flag for each frame of the loader.
class LoadingTest : public GameTest {
protected:
    /// Boots into an empty scene, then opens the loader with stand-ins for the twelve levels, and plays
    /// until a level is open.
    void Launch() {
        Open([](engine::Scene&) {}, "Boot");
        // The builder runs when a scene is opened, so opened gets an entry only for a level that
        // really opened, and its size is the number of different levels opened.
        for (int n = 1; n <= 12; ++n)
            runtime().AddScene(game::LevelSceneName(n), [this, n](engine::Scene&) { ++opened[n]; });
        runtime().AddScene(game::kLoaderScene, [this](engine::Scene& s) {
            game::BuildLoaderScene(s);
            // Made after the loader's own objects, so each frame's sample is taken once they have
            // done their part of that frame.
            auto& watch = s.CreateObject("watch").AddComponent<LoaderWatch>();
            watch.bar = &bar;
            watch.shown = &shown;
        });
        runtime().LoadScene(game::kLoaderScene);
        Step();
        // In a helper a failed ASSERT leaves only Launch; the calling test carries on with empty
        // records.
        ASSERT_EQ(scene().name(), game::kLoaderScene);
        // The limit of 200 frames ends the loop even if the load does not finish; the test's
        // checks on the opened level then fail instead of the run hanging.
        for (int f = 0; f < 200 && scene().name() == game::kLoaderScene; ++f) Step();
        for (int f = 0; f < 60; ++f) Step();  // nothing else may open later
    }

    std::map<int, int> opened;
    std::vector<float> bar;
    std::vector<bool> shown;
};

}  // namespace

TEST_F(LoadingTest, TheLoaderLogsTheStoredLevelAndOpensTheChosenSceneOnce) {
    struct Case {
        std::optional<int32_t> current, lastRandom;
        const char* logLine;
        int scene;  // 0: a draw from 2 to 12
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, "currentLevel Auto: 1", 1},
        {12, std::nullopt, "currentLevel Auto: 12", 12},
        {13, std::nullopt, "currentLevel Auto: 13", 0},
        {15, 7, "currentLevel Auto: 15", 7},
    };
    for (const Case& c : cases) {
        // Store, opened and logs are reset for each row. The bar and shown records go on growing
        // over the rows, which does no harm, as they are not read in this test.
        store = engine::ProgressStore();
        if (c.current) store.SetInt(game::kCurrentLevelKey.name, *c.current);
        if (c.lastRandom) store.SetInt(game::kLastRandomLevelKey.name, *c.lastRandom);
        opened.clear();
        logs.clear();
        Launch();
        EXPECT_EQ(CountLogs(c.logLine), 1) << c.logLine;
        ASSERT_EQ(opened.size(), 1u) << c.logLine << ": one level scene, once";
        // The size check above is an ASSERT because this line reads the first entry, which an
        // empty map does not have.
        const auto [number, times] = *opened.begin();
        EXPECT_EQ(times, 1) << c.logLine;
        EXPECT_EQ(scene().name(), game::LevelSceneName(number)) << c.logLine;
        if (c.scene) {
            EXPECT_EQ(number, c.scene) << c.logLine;
        } else {
            EXPECT_GE(number, 2) << c.logLine;
            EXPECT_LE(number, 12) << c.logLine;
            // The fallback 1 lies outside the draw's range, so a draw that was not stored cannot
            // pass for one that was.
            EXPECT_EQ(store.GetInt(game::kLastRandomLevelKey.name, 1), number) << c.logLine;
        }
    }
}

TEST_F(LoadingTest, TheBarFillsFromZeroToOneWhileTheLoaderScreenShows) {
    Launch();
    // Has to be an ASSERT: the lines below read the first and last samples, and with an empty
    // vector size() - 1 would wrap around.
    ASSERT_GE(bar.size(), 3u);
    // The first sample is taken at the end of a frame, when the bar may already have moved a
    // little, hence the limit of 0.1 and not an exact 0.
    EXPECT_LT(bar.front(), 0.1f) << "the bar starts empty";
    for (size_t i = 1; i < bar.size(); ++i) EXPECT_GE(bar[i], bar[i - 1]) << "frame " << i;
    EXPECT_EQ(bar.back(), 1.0f) << "full in the loader's last frame";
    // Leaves out the last sample, which is checked alone below: in that frame the bar is at 1 and
    // the screen is already gone. Writing i + 1 on the left avoids subtracting from an unsigned
    // size.
    for (size_t i = 0; i + 1 < shown.size(); ++i) EXPECT_TRUE(shown[i]) << "frame " << i;
    EXPECT_FALSE(shown.back()) << "hidden once the load has completed";
    // Nothing is stored in this test, so the level defaults to 1.
    EXPECT_EQ(opened[1], 1);
}

TEST_F(LoadingTest, TheLoaderScreenIsHiddenAtCreationAndShownWhenTheLoadBegins) {
    // A component made after the loader's objects sees each of their steps done before its own.
    struct Peek : engine::Component {
        // Each flag starts at the opposite of the expected value, so a hook that did not run fails
        // the test instead of passing it.
        bool shownAtCreation = true, shownAtStart = false;
        [[nodiscard]] bool Shown() const {
            auto* loading = scene().FindFirstActive<game::AutoLoading>();
            return loading->canvas && loading->canvas->gameObject().activeInHierarchy();
        }
        void Awake() override { shownAtCreation = Shown(); }
        void Start() override { shownAtStart = Shown(); }
    };
    Peek* peek = nullptr;
    Open([](engine::Scene&) {}, "Boot");
    for (int n = 1; n <= 12; ++n) runtime().AddScene(game::LevelSceneName(n), [](engine::Scene&) {});
    runtime().AddScene(game::kLoaderScene, [&](engine::Scene& s) {
        game::BuildLoaderScene(s);
        peek = &s.CreateObject("peek").AddComponent<Peek>();
    });
    runtime().LoadScene(game::kLoaderScene);
    // One frame only: it opens the loader and runs its start, while the level is still to come, so
    // the loader's components can be examined.
    Step();
    // The builder sets peek, so a null here means that the loader scene was not built at all; the
    // checks below need it.
    ASSERT_NE(peek, nullptr);
    EXPECT_FALSE(peek->shownAtCreation);
    EXPECT_TRUE(peek->shownAtStart);
    auto* loading = scene().FindFirstActive<game::AutoLoading>();
    EXPECT_TRUE(loading->operation);
    EXPECT_EQ(loading->levelName, "Level1");
}
