// The view flow of a level: the menu's tap to start, the pauses before the win and lose views, what they
// record in the store, the win view's caption and report, and the restart controls.
#include "support/GameTest.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/Stats.h"
#include "game/input/PlayerController.h"
#include "game/level/BonusWords.h"
#include "game/ui/BonusWordsSummary.h"
#include "game/ui/LoseViewManager.h"
#include "game/ui/MainMenuViewManager.h"
#include "game/ui/ResultCaptions.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinSummary.h"
#include "game/ui/WinViewManager.h"

#include <map>
#include <optional>

namespace {

using engine::GameObject;
using game::EventManager;
using game::UIManager;

// Listens to the start event for as long as it lives. It registers its own address, so it must
// stay where it was built, and the destructor has to unregister it because the event outlives the
// test's local object.
struct StartCounter {
    int starts = 0;
    void Handle() { ++starts; }
    StartCounter() { EventManager::OnGameStart.Register<&StartCounter::Handle>(this); }
    ~StartCounter() { EventManager::OnGameStart.Remove<&StartCounter::Handle>(this); }
};

// Drives a level through taps and raised events, then reads the views, the store and the analytics
// reports. Several tests open the level more than once, so whatever they set in the store
// beforehand has to be set again after a reset.
class UiViewsTest : public game::testing::GameTest {
protected:
    void OpenLevel1() { OpenLevel(ContentLevel(1)); }

    // Looked up on every call, so a test that reopens or restarts a level gets the manager of the
    // current scene and not one it held from before.
    UIManager& ui() const { return *UIManager::Instance(); }
    // Reads the view's own switch only; an inactive parent would not show here.
    bool Shown(const engine::Ref<GameObject>& view) const { return view->activeSelf(); }

    /// A finger press and release at a screen point, delivered in the next frame.
    void Tap(engine::Vec2 at) {
        // Press and release are both queued before the one step, so a tap costs exactly one frame.
        // The timed tests count on such single steps.
        runtime().pointer().Queue({engine::PointerInput::Kind::Down, 1, at});
        runtime().pointer().Queue({engine::PointerInput::Kind::Up, 1, at});
        Step();
    }
    // The middle of a 540 by 960 screen.
    void TapScreenCentre() { Tap({270, 480}); }

    static engine::Vec2 Centre(const GameObject& o) {
        // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre: (100, 200) and
        // (300, 260) give (200, 230). The result is used directly as a tap position.
        engine::Vec3 c[4];
        o.GetComponent<engine::RectTransform>()->GetWorldCorners(c);
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }

    /// Records every save with the two outcome keys as they stand at that moment, and counts writes.
    struct SavedOutcome {
        int levelFail, lastRandom;
    };
    std::vector<SavedOutcome> saves;
    std::map<std::string, int> writes;
    // Call it after the setup and the first tap, so that what those write is left out of the
    // counts. The observer captures the fixture, and calling this again starts from empty records.
    void WatchStore() {
        saves.clear();
        writes.clear();
        store.SetObserver({[this](const std::string& key, int32_t) { ++writes[key]; },
                           [this] {
                               // The fallbacks 0 and 1 are also what an absent key reads as, so a
                               // recorded 1 for the random level can mean that nothing was stored.
                               // The write counts tell the two apart.
                               saves.push_back({store.GetInt("LEVEL_FAIL", 0), store.GetInt("LAST_RANDOM_LEVEL", 1)});
                           }});
    }

    int CompletedReports() const {
        int n = 0;
        // Each match adds 1, the condition being a bool. Reports of the same kind that are not
        // completed are left out, so a loss must leave this at 0.
        for (const auto& r : analytics.reports) n += r.kind == "level_finished" && r.completed;
        return n;
    }
};

// The counter is made after the level is opened and before any tap, so it sees every start from
// there on. Thirty idle frames first show that time alone does not start the race.
TEST_F(UiViewsTest, TheFirstTapStartsTheLevelAndLaterTapsDoNothing) {
    OpenLevel1();
    StartCounter counter;
    Step(30);
    EXPECT_EQ(counter.starts, 0) << "no tap yet";
    EXPECT_TRUE(Shown(ui().MainMenuView));
    // The menu takes the first tap wherever it lands, so it never reaches the pad under it.
    for (engine::Vec2 at :
         {engine::Vec2{270, 480}, engine::Vec2{270, 150}, engine::Vec2{2, 2}, engine::Vec2{538, 958}}) {
        // The hit may be the menu or anything inside it, as a child on top of the menu still keeps
        // the tap from what lies beneath. The points cover the centre, the lower or upper middle
        // and two opposite corners.
        const GameObject* hit = engine::PointerRouter::HitTest(scene(), at);
        ASSERT_NE(hit, nullptr) << at.x << "," << at.y;
        EXPECT_TRUE(hit == ui().MainMenuView.Get() || hit->IsDescendantOf(ui().MainMenuView.Get())) << hit->name;
    }

    TapScreenCentre();
    EXPECT_EQ(counter.starts, 1);
    EXPECT_FALSE(Shown(ui().MainMenuView));
    EXPECT_TRUE(Shown(ui().InGameView));
    EXPECT_TRUE(game::GameManager::Instance()->isGameStarted);

    // The frames after each tap leave room for a late reaction before the count is checked.
    for (engine::Vec2 at : {engine::Vec2{270, 480}, engine::Vec2{20, 940}, engine::Vec2{520, 20}}) {
        Tap(at);
        Step(10);
    }
    EXPECT_EQ(counter.starts, 1);
}

// The scene is level 1 in each case while the stored number varies, so a caption of LEVEL 15 can
// only come from the store. With no stored number the caption falls back to 1.
TEST_F(UiViewsTest, TheMenuCaptionShowsTheStoredLevelNumber) {
    struct Case {
        std::optional<int> stored;
        const char* caption;
    };
    for (const Case& c : {Case{std::nullopt, "LEVEL 1"}, Case{4, "LEVEL 4"}, Case{15, "LEVEL 15"}}) {
        // Clears what the previous case stored; otherwise a case without a value would not be
        // testing an absent key.
        store = {};
        if (c.stored) store.SetInt("CURRENT_LEVEL", *c.stored);
        OpenLevel1();
        const auto* menu = ui().MainMenuView->GetComponent<game::MainMenuViewManager>();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->currentLevel->text, c.caption);
    }
}

TEST_F(UiViewsTest, ALossHidesTheGameAtOnceAndShowsTheLoseViewASecondLater) {
    // Starts from the opposite value, so the 1 found later must have been written by the loss.
    store.SetInt("LEVEL_FAIL", 0);
    OpenLevel1();
    TapScreenCentre();
    WatchStore();

    EventManager::OnLevelFail.Raise();
    EXPECT_FALSE(Shown(ui().InGameView));
    EXPECT_TRUE(saves.empty()) << "the save waits for the end of the frame";
    Step();
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].levelFail, 1);
    EXPECT_EQ(store.GetInt("LEVEL_FAIL", 0), 1);

    // One frame has already passed since the loss, so this brings the time to 0.9 seconds, and the
    // next 0.2 bring it to 1.1. The view must therefore appear between the two, around the one
    // second mark, without the test depending on the exact frame.
    StepSeconds(0.9 - kDt);
    EXPECT_FALSE(Shown(ui().LoseView));
    StepSeconds(0.2);
    EXPECT_TRUE(Shown(ui().LoseView));
    EXPECT_FALSE(Shown(ui().WinView));
    EXPECT_FALSE(Shown(ui().InGameView));
    EXPECT_EQ(CompletedReports(), 0);
}

// A win clears the failure mark and brings the last random level back to 1. Starting values of
// none, 1 and 7 all end at 1, but only 7 costs a write.
TEST_F(UiViewsTest, AWinRecordsTheOutcomeAndShowsTheWinViewASecondLater) {
    struct Case {
        std::optional<int> lastRandom;
        bool rewritten;  // only a value other than 1 is written back
    };
    for (const Case& c : {Case{std::nullopt, false}, Case{1, false}, Case{7, true}}) {
        store = {};
        // Set to the failed state first, so a saved 0 proves that the win cleared it.
        store.SetInt("LEVEL_FAIL", 1);
        if (c.lastRandom) store.SetInt("LAST_RANDOM_LEVEL", *c.lastRandom);
        OpenLevel1();
        TapScreenCentre();
        WatchStore();

        EventManager::OnLevelSuccess.Raise();
        Step();
        ASSERT_EQ(saves.size(), 1u) << "one save after both writes";
        EXPECT_EQ(saves[0].levelFail, 0);
        EXPECT_EQ(saves[0].lastRandom, 1);
        // Looking up a key that was never written adds it with a count of 0, so the cases without
        // a rewrite need no separate check.
        EXPECT_EQ(writes["LAST_RANDOM_LEVEL"], c.rewritten ? 1 : 0);

        StepSeconds(0.9 - kDt);
        EXPECT_TRUE(Shown(ui().InGameView)) << "the level stays on screen for a second";
        EXPECT_FALSE(Shown(ui().WinView));
        StepSeconds(0.2);
        EXPECT_FALSE(Shown(ui().InGameView));
        EXPECT_TRUE(Shown(ui().WinView));
        EXPECT_FALSE(Shown(ui().LoseView));
        EXPECT_EQ(saves.size(), 1u);
    }
}

// Reports are emptied on each pass because the analytics list outlasts the level; without that,
// the second pass would find two completed reports. A race without diamonds still shows its count,
// as +0.
TEST_F(UiViewsTest, TheWinViewShowsAndReportsThisLevelsDiamonds) {
    for (int diamonds : {0, 3}) {
        analytics.reports.clear();
        OpenLevel1();
        TapScreenCentre();
        for (int i = 0; i < diamonds; ++i) EventManager::OnCollectDiamond.Raise({0, 0.5f, 8});
        EventManager::OnLevelFinish.Raise();
        EventManager::OnLevelSuccess.Raise();
        // A tenth of a second past the pause before the view, so its texts are filled in by now.
        StepSeconds(1.1);

        const auto* win = ui().WinView->GetComponent<game::WinViewManager>();
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(win->bonusText->text, "+" + std::to_string(diamonds));
        ASSERT_EQ(CompletedReports(), 1);
        EXPECT_FLOAT_EQ(analytics.reports.back().score, static_cast<float>(diamonds));
    }
}

// The rival is 11.6 short of its own finish, which rounds to 12 boxes. The stored 40 diamonds and
// the two collected here make 42.
TEST_F(UiViewsTest, TheWinViewTellsTheMarginTheTotalAndTheNextLevel) {
    store.SetInt("DIAMONDS", 40);
    OpenLevel1();
    TapScreenCentre();
    const game::LevelData level = ContentLevel(1);
    // Must come before the line is crossed, since the margin is taken from where the rival stops.
    levelScene().aiRunner->SetPosition({level.ai.x, 0.5f, level.ai.finish - 11.6f});
    EventManager::OnLevelEnd.Raise();  // the player crosses the line: the rival stops where it is
    EventManager::OnCollectDiamond.Raise({0, 0.5f, 8});
    EventManager::OnCollectDiamond.Raise({0, 0.5f, 9});
    // Written by hand because no runner reaches the bonus tile in this test; the next level's
    // caption reads this number.
    store.SetInt("CURRENT_LEVEL", 2);  // as the runner stores it on the bonus tile
    EventManager::OnLevelFinish.Raise();
    EventManager::OnLevelSuccess.Raise();
    StepSeconds(1.1);
    ASSERT_TRUE(Shown(ui().WinView));
    const auto& summary = *ui().WinView->GetComponent<game::WinSummary>();
    EXPECT_EQ(summary.marginText->text, "AHEAD BY 12 BOXES");
    EXPECT_EQ(summary.totalText->text, "TOTAL 42") << "this level's two with the stored forty";
    EXPECT_EQ(summary.nextText->text, "NEXT: LEVEL 2");
}

TEST_F(UiViewsTest, TheLoseViewTellsHowFarTheRunnerWasFromItsFinish) {
    OpenLevel1();
    TapScreenCentre();
    const game::LevelData level = ContentLevel(1);
    const float start = levelScene().playerRunner->Position().z;
    // Three quarters of the way from the runner's starting place, not from zero. With a start at
    // 10 and a finish at 110 this is 85, leaving 25 to go and a progress of 0.75.
    const float at = start + (level.player.finish - start) * 0.75f;
    levelScene().playerRunner->SetPosition({level.player.x, 0.5f, at});
    EventManager::OnLevelFail.Raise();
    StepSeconds(1.1);
    ASSERT_TRUE(Shown(ui().LoseView));
    const auto& lose = *ui().LoseView->GetComponent<game::LoseViewManager>();
    // Compared with the caption function's own result, so this checks that the right distance
    // reaches it. The wording and the rounding are checked in the test of the captions.
    EXPECT_EQ(lose.distanceText->text, game::ShortOfFinishCaption(level.player.finish - at));
    EXPECT_NEAR(lose.progress->value, 0.75f, 1e-4f);
}

// Distances round to the nearest box with a floor of one: 2.4 gives 2, while 0.1 would round to 0
// and is raised to 1. One box takes the singular in both captions.
TEST(ResultCaptions, DistancesAreWholeBoxesAndNeverNone) {
    struct Case {
        float left;
        const char* margin;
        const char* shortOf;
    };
    for (const Case& c : {Case{11.6f, "AHEAD BY 12 BOXES", "12 BOXES FROM THE FINISH"},
                          Case{2.4f, "AHEAD BY 2 BOXES", "2 BOXES FROM THE FINISH"},
                          Case{1.2f, "AHEAD BY 1 BOX", "1 BOX FROM THE FINISH"},
                          Case{0.1f, "AHEAD BY 1 BOX", "1 BOX FROM THE FINISH"}}) {
        EXPECT_EQ(game::MarginCaption(c.left), c.margin) << c.left;
        EXPECT_EQ(game::ShortOfFinishCaption(c.left), c.shortOf) << c.left;
    }
}

// The names are cut by the length of their line, not by a fixed number. Five short names of 26
// characters with their separators are kept, but a fourth long one that would make 31 is left out,
// and +N counts the rest. The found number is held to the total, so 5 of 1 reads 1 OF 1.
TEST(ResultCaptions, BonusWordsNameTheRacesFindsAndCountTheLevels) {
    struct Case {
        std::vector<std::string> race;
        size_t found, total;
        const char* caption;
    };
    const Case cases[] = {
        {{"SOT", "OPS"}, 2, 3, "BONUS WORDS: 2 OF 3\nSOT, OPS"},
        {{}, 1, 3, "BONUS WORDS: 1 OF 3"},
        {{}, 0, 0, ""},  // a level without bonus words
        {{"ETA", "REP", "ANTE", "ANTI", "PENT", "PITA", "TARE"},
         9,
         20,
         "BONUS WORDS: 9 OF 20\nETA, REP, ANTE, ANTI, PENT +2"},
        {{"REPAINT", "PANIER", "PATINE", "RAPINE"}, 4, 20, "BONUS WORDS: 4 OF 20\nREPAINT, PANIER, PATINE +1"},
        {{"SCAT"}, 5, 1, "BONUS WORDS: 1 OF 1\nSCAT"},  // words kept from a longer list of before
    };
    for (const Case& c : cases) EXPECT_EQ(game::BonusWordsCaption(c.race, c.found, c.total), c.caption);
}

// A bonus word is kept for its level in the stats file as it is found, and the win view counts those
// of earlier races with the race's own.
TEST_F(UiViewsTest, TheWinViewNamesTheRacesBonusWordsAndCountsThoseKeptFromEarlierRaces) {
    // The order is part of the test. In the first pass the word is only in the file, so it is
    // counted but not named. In the second the race finds a word the file already holds, and it
    // must be named without being kept twice.
    for (const bool foundBefore : {true, false}) {  // the file keeps the first race's word for the second
        SCOPED_TRACE(foundBefore ? "found in an earlier race" : "found in this race");
        OpenLevel1();
        TapScreenCentre();
        const game::LevelManager& level = *game::LevelManager::Instance();
        ASSERT_EQ(level.otherWords.size(), 1u) << "Level 1 has one bonus word";
        const std::string word = level.otherWords.front();
        if (foundBefore) {
            ASSERT_TRUE(game::RecordBonusWord(1, word));
        } else {
            // Goes through the player's own check, as in play, so that the find belongs to this
            // race as well as to the file.
            ASSERT_TRUE(scene().FindFirstActive<game::PlayerController>()->CheckBonusWord(word));
            EXPECT_EQ(game::BonusWordsFound(1), std::vector<std::string>{word}) << "kept once";
        }
        EventManager::OnLevelFinish.Raise();
        EventManager::OnLevelSuccess.Raise();
        StepSeconds(1.1);
        ASSERT_TRUE(Shown(ui().WinView));
        const auto& summary = *ui().WinView->GetComponent<game::BonusWordsSummary>();
        EXPECT_EQ(summary.caption->text, foundBefore ? "BONUS WORDS: 1 OF 1" : "BONUS WORDS: 1 OF 1\n" + word);
    }
}

// The total is the number of different, non-empty words in the level's list, so SOT, OPS, SOT and
// an empty entry make 2. Found words count once each and only if the level still has them. All()
// is false for an empty list, although 0 of 0 would match.
TEST(BonusWordTally, CountsEachOfTheLevelsWordsOnceAndOnlyThose) {
    using Words = std::vector<std::string>;
    const struct {
        Words level, found;
        size_t count, total;
        bool all;
    } cases[] = {
        {{"SOT", "OPS"}, {"OPS"}, 1, 2, false},
        {{"SOT", "OPS"}, {"OPS", "SOT", "OPS"}, 2, 2, true},
        {{"SOT", "OPS", "SOT", ""}, {"SOT", "OPS"}, 2, 2, true},  // a list word twice, an empty entry
        {{"SOT"}, {"TSP", "SOT"}, 1, 1, true},                    // a word the level no longer has
        {{}, {}, 0, 0, false},                                    // no bonus words: no star
    };
    for (const auto& c : cases) {
        const game::BonusWordTally t = game::TallyBonusWords(c.level, c.found);
        EXPECT_EQ(t.found, c.count);
        EXPECT_EQ(t.total, c.total);
        EXPECT_EQ(t.All(), c.all);
    }
}

TEST_F(UiViewsTest, RestartOpensTheStoredLevelAfterAWinAndTheSameLevelAfterALoss) {
    struct Case {
        bool won;
        const char* expectedScene;
    };
    for (const Case& c : {Case{true, "Level2"}, Case{false, "Level1"}}) {
        store = {};
        OpenLevel1();
        // The level data is moved into the lambda's own capture, so the builder still has it when
        // the scene is opened later, after this statement has ended.
        runtime().AddScene("Level2", [level = ContentLevel(2)](engine::Scene& s) { game::BuildLevelScene(s, level); });
        TapScreenCentre();
        if (c.won) {
            store.SetInt("CURRENT_LEVEL", 2);  // as the runner stores it on the bonus tile
            EventManager::OnLevelFinish.Raise();
            EventManager::OnLevelSuccess.Raise();
        } else {
            // Nothing is stored as progress here, so after the loss the restart has to bring back
            // level 1.
            EventManager::OnLevelFail.Raise();
        }
        StepSeconds(1.1);
        const engine::Ref<GameObject> view = c.won ? ui().WinView : ui().LoseView;
        ASSERT_TRUE(Shown(view));
        // The win view and the lose view each have their own control. The parent check below makes
        // sure that the chosen one belongs to the view now showing.
        GameObject* button = (c.won ? levelScene().nextControl : levelScene().restartControl).Get();
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(button->parent(), view.Get());
        // Earlier cases have opened scenes too, so the tap is measured as one more than the count
        // at this moment.
        const int opened = runtime().scenesOpened();

        // Tapping where the button really lies tests its placement and hit area along with its
        // action.
        Tap(Centre(*button));
        EXPECT_EQ(runtime().scenesOpened(), opened + 1);
        EXPECT_EQ(scene().name(), c.expectedScene);
        EXPECT_TRUE(Shown(ui().MainMenuView)) << "a new level starts at its menu";
        EXPECT_FALSE(Shown(ui().WinView));
        EXPECT_FALSE(Shown(ui().LoseView));
    }
}

}  // namespace
