// A won race's stars: what each asks, what a level file asks by default, what the win keeps in the
// stats (never less than before), and how the win view lights them.
#include "support/race_view.h"

#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/Settings.h"
#include "game/core/Stats.h"
#include "game/ui/RaceStars.h"
#include "game/ui/WinStars.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using game::EarnedStars;
using game::EventManager;

TEST(Stars, ARaceEarnsOneForTheWinAndOneForEachGoalItMeets) {
    struct Case {
        float rivalLeft;
        int diamonds;
        EarnedStars earned;
    };
    // Margin first, diamonds second: the short brace lists of this type below rely on that order.
    const game::StarsData need{6, 7};
    const Case cases[] = {
        {5.4f, 6, {false, false}},  // 5 boxes, as the win view tells the margin
        {5.5f, 6, {true, false}},   // 6 boxes
        {20.0f, 7, {true, true}},
        {0.0f, 9, {false, true}},  // more diamonds than asked
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::StarsOfRace(need, c.rivalLeft, c.diamonds), c.earned) << c.rivalLeft << " " << c.diamonds;
        // The win itself has no flag, so the count is 1 plus the two flags taken as 0 or 1:
        // {false, true} gives 1 + 0 + 1 = 2.
        EXPECT_EQ(game::StarsOfRace(need, c.rivalLeft, c.diamonds).Count(), 1 + c.earned.margin + c.earned.diamonds);
    }
    // A win is never by less than a box, nor does a level without diamonds keep its third star back.
    EXPECT_EQ(game::StarsOfRace({1, 0}, 0.0f, 0), (EarnedStars{true, true}));
}

// Either goal may be given without the other, and the missing one falls back to its own default. A
// level that sets only the margin to 3 still asks for the track's one diamond.
TEST(Stars, ALevelAsksForTheDefaultMarginAndEveryDiamondOfItsTrackUnlessItSaysOtherwise) {
    std::ifstream in(std::string(SPELLRACE_TEST_DATA) + "/levels-good.json");
    std::stringstream text;
    text << in.rdbuf();
    struct Case {
        const char* stars;  ///< the field, or none
        game::StarsData need;
    };
    const Case cases[] = {
        {nullptr, {game::StarsData::kDefaultMargin, 1}},  // the track has one diamond
        {R"({"margin": 3})", {3, 1}},
        {R"({"diamonds": 0})", {game::StarsData::kDefaultMargin, 0}},
        {R"({"margin": 9, "diamonds": 1})", {9, 1}},
    };
    for (const Case& c : cases) {
        std::string level = text.str();
        // The last closing brace ends the whole level object, so the field becomes its last
        // member: {"a": 1} turns into {"a": 1, "stars": {"margin": 3}}. The leading comma needs at
        // least one member before it.
        if (c.stars) level.insert(level.rfind('}'), std::string(", \"stars\": ") + c.stars);
        const game::LevelData read = game::ParseLevel(level, "Level1.json", 1);
        EXPECT_EQ(read.stars.margin, c.need.margin) << (c.stars ? c.stars : "no field");
        EXPECT_EQ(read.stars.diamonds, c.need.diamonds) << (c.stars ? c.stars : "no field");
    }
}

/// A content level, won by hand: the race started with a tap, the line crossed with the rival some way
/// short of its own, the diamonds counted, the bonus tile reached.
class RaceStarsTest : public game::testing::RaceViewTest {
protected:
    static constexpr int kLevel = 2;

    // Opens the level afresh on each call, with `stored` as the level number the player has
    // reached, so a scene can be played that lies behind the progress. The rival is placed before
    // the line is crossed, as that is where its distance is taken. The diamond count is written
    // afterwards and replaces whatever the run itself collected.
    void Win(double seconds, float rivalLeft, int diamonds, int stored = kLevel) {
        OpenContent(kLevel, stored);
        StartRace();
        StepSeconds(seconds);
        const game::LevelData level = ContentLevel(kLevel);
        levelScene().aiRunner->SetPosition({level.ai.x, 0.5f, level.ai.finish - rivalLeft});
        EventManager::OnLevelEnd.Raise();
        game::GameManager::Instance()->bonuscoins = diamonds;
        EventManager::OnLevelFinish.Raise();
        EventManager::OnLevelSuccess.Raise();
    }
    // Call it again after each Win, which opens a new scene, instead of holding on to the
    // reference.
    [[nodiscard]] const game::RaceStars& Race() const { return *scene().FindFirstActive<game::RaceStars>(); }
    // Turns a time into simulation steps, so that the tolerance of 3 used on the best time means
    // three frames whatever the step length is.
    [[nodiscard]] double Frames(double seconds) const { return seconds / kDt; }
};

// The four races share one stats store, so their order matters: each row's kept values build on
// the rows before. Stars keep the highest and time the lowest, independently of each other, which
// is why the last race leaves 3 stars beside its own 15 seconds.
TEST_F(RaceStarsTest, AWinKeepsItsLevelsBestStarsAndTimeAndNeverLowersThem) {
    const int all = static_cast<int>(ContentLevel(kLevel).player.diamonds.size());
    const int margin = ContentLevel(kLevel).stars.margin;
    struct Case {
        const char* name;
        double seconds;
        float rivalLeft;
        int diamonds;
        int stars;  ///< the race's
        int keptStars;
        double keptSeconds;  ///< about: the tap's frames count too
    };
    const Case cases[] = {
        {"a first win by a box", 20, 1, 0, 1, 1, 20},
        {"every diamond, slower", 25, 1, all, 2, 2, 20},
        {"by the margin and every diamond", 22, float(margin), all, 3, 3, 20},
        {"a faster win with one star", 15, 0.5f, 0, 1, 3, 15},
    };
    for (const Case& c : cases) {
        Win(c.seconds, c.rivalLeft, c.diamonds);
        ASSERT_TRUE(Race().earned()) << c.name;
        EXPECT_EQ(Race().earned()->Count(), c.stars) << c.name;
        const game::LevelStats kept = game::ReadStats().Level(kLevel);
        EXPECT_EQ(kept.stars, c.keptStars) << c.name;
        ASSERT_TRUE(kept.bestTime) << c.name;
        EXPECT_NEAR(Frames(*kept.bestTime), Frames(c.keptSeconds), 3) << c.name;
    }
    EXPECT_EQ(game::ReadStats().replaysWon, 0) << "every win was before the last level was won";
    EXPECT_EQ(store.GetInt("CURRENT_LEVEL", 1), kLevel) << "the progress is the runner's to write, not the stars'";
}

// Both stored numbers lie past the last level while the scene played is still level 2. The replay
// count follows the stored progress, and the stars go to the level of the scene.
TEST_F(RaceStarsTest, AWinAfterTheLastLevelIsAReplayWon) {
    Win(20, 1, 0, 13);
    Win(20, 1, 0, 14);
    EXPECT_EQ(game::ReadStats().replaysWon, 2);
    EXPECT_EQ(game::ReadStats().Level(kLevel).stars, 1) << "a replay's stars are its scene's level's";
}

// The stars stand in the order win, margin, diamonds. The rival is only half a box short, so the
// middle one stays dark.
TEST_F(RaceStarsTest, TheWinViewLightsTheEarnedStarsOneAfterAnother) {
    Win(20, 0.5f, static_cast<int>(ContentLevel(kLevel).player.diamonds.size()));  // the win's and the diamonds' stars
    StepSeconds(1);
    ASSERT_TRUE(levelScene().winView->activeInHierarchy());
    const game::WinStars& view = *levelScene().winView->GetComponent<game::WinStars>();
    const auto scales = [&] {
        std::array<float, 3> out{};
        for (size_t k = 0; k < 3; ++k) out[k] = view.stars[k]->localScale().x;
        return out;
    };
    EXPECT_EQ(scales(), (std::array<float, 3>{0, 0, 0})) << "as the view shows";
    // Just long enough for the wait before the first pop and the whole of that pop, so the first
    // star rests at exactly 1.
    StepSeconds(game::WinStars::kFirstPopSeconds + game::WinStars::kPopSeconds);
    EXPECT_EQ(scales(), (std::array<float, 3>{1, 0, 0})) << "the win's star has popped";
    // A single gap is enough for the diamonds' star to finish. An unearned star takes no turn in
    // the sequence; if it did, this one would need two gaps.
    StepSeconds(game::WinStars::kPopGapSeconds);
    EXPECT_EQ(scales(), (std::array<float, 3>{1, 0, 1})) << "then the diamonds'; the margin's was not earned";
    const int pops = view.audio->playCount();
    EXPECT_EQ(pops, 2) << "a sound for each pop";
    StepSeconds(2);
    EXPECT_EQ(view.audio->playCount(), pops);
}

// Fifty boxes earn the margin's star and no diamonds leave the third at 0, so only earned stars
// are lit. Without pops there are no sounds either.
TEST_F(RaceStarsTest, WithReducedMotionTheStarsAreLitAtOnce) {
    settings.SetInt(game::InfoOf(game::Setting::ReducedMotion).key, 1);
    Win(20, 50, 0);
    StepSeconds(1);
    ASSERT_TRUE(levelScene().winView->activeInHierarchy());
    const game::WinStars& view = *levelScene().winView->GetComponent<game::WinStars>();
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(view.stars[k]->localScale().x, k == 2 ? 0 : 1) << k;
    EXPECT_EQ(view.audio->playCount(), 0);
}

TEST(Stars, APopGrowsPastItsSizeAndSettlesOnIt) {
    EXPECT_EQ(game::WinStars::PopScale(-0.1), 0);
    EXPECT_EQ(game::WinStars::PopScale(0), 0);
    float largest = 0;
    // Samples the pop every hundredth of a second to find its peak, leaving out the end point,
    // which is checked by itself below.
    for (double t = 0; t < game::WinStars::kPopSeconds; t += 0.01)
        largest = std::max(largest, game::WinStars::PopScale(t));
    EXPECT_GT(largest, 1.2f);
    EXPECT_EQ(game::WinStars::PopScale(game::WinStars::kPopSeconds), 1);
    EXPECT_EQ(game::WinStars::PopScale(10), 1);
}

// ALL appears when the goal equals the track's count and is more than one: 7 of 7 reads ALL 7
// DIAMONDS, 5 of 7 reads 5 DIAMONDS, and 1 of 1 is just 1 DIAMOND.
TEST(Stars, EachStarSaysWhatItAsks) {
    using Captions = std::array<std::string, 3>;
    EXPECT_EQ(game::WinStars::Captions({6, 7}, 7), (Captions{"WIN", "BY 6 BOXES", "ALL 7 DIAMONDS"}));
    EXPECT_EQ(game::WinStars::Captions({1, 5}, 7), (Captions{"WIN", "BY 1 BOX", "5 DIAMONDS"}));
    EXPECT_EQ(game::WinStars::Captions({2, 1}, 1), (Captions{"WIN", "BY 2 BOXES", "1 DIAMOND"}));
}

}  // namespace
