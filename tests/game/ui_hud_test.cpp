// The heads-up display: the diamond total from the store, icons flying to the score, the level's
// diamonds for the game state and the reports, saving on a win only, and the cheering words.
#include "support/GameTest.h"

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/ui/InGameViewManager.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <optional>

namespace {

using engine::GameObject;
using game::EventManager;
using game::InGameViewManager;

// Drives a built level through raised game events and stepped time, then reads the results from
// the HUD text, the icon objects, the store and the analytics reports. Every test begins with
// OpenWithStored, because the HUD takes its starting total from the store as the level opens.
// Collecting raises the level's count at once, while the score text waits for an icon to finish
// its flight. The stored total changes only when the level-finish event is raised, so the tests
// check the store on both sides of it.
constexpr engine::Vec3 kDiamondSpot{0, 0.5f, 8};

class UiHudTest : public game::testing::GameTest {
protected:
    /// Opens level 1 with `stored` diamonds in the store (none: the key was never written).
    void OpenWithStored(std::optional<int> stored) {
        store = {};
        if (stored) store.SetInt("DIAMONDS", *stored);
        store.SetObserver({[this](const std::string& key, int32_t) { diamondWrites += key == "DIAMONDS"; }, nullptr});
        // Zeroed after the seeding above and before the level opens, so the seed does not count as
        // a write but one made during opening would.
        diamondWrites = 0;
        OpenLevel(ContentLevel(1));
    }

    InGameViewManager& hud() const {
        return *game::UIManager::Instance()->InGameView->GetComponent<InGameViewManager>();
    }
    const std::string& score() const { return hud().scoreText->text; }

    /// The HUD's children named like a template's copies.
    std::vector<GameObject*> Copies(const std::string& name) const {
        std::vector<GameObject*> out;
        // Icons awaiting destruction can still be among the children, so they are skipped;
        // otherwise an arrived icon could be counted as flying.
        for (GameObject* c : hud().gameObject().children())
            if (c->name == name && !c->IsDestroyPending()) out.push_back(c);
        return out;
    }
    // Copies carry the template's name, so an empty result means that no icon is in flight.
    std::vector<GameObject*> Icons() const { return Copies(hud().diamodTemplate->name); }

    void Collect() { EventManager::OnCollectDiamond.Raise(kDiamondSpot); }

    int diamondWrites = 0;
};

TEST_F(UiHudTest, TheScoreStartsFromTheStoredTotal) {
    for (auto [stored, shown] : {std::pair<std::optional<int>, const char*>{std::nullopt, "0"}, {10, "10"}}) {
        OpenWithStored(stored);
        EXPECT_EQ(score(), shown);
        EXPECT_EQ(hud().leveldiamonds, 0);
    }
}

TEST_F(UiHudTest, EachIconCountsWhenItArrivesAndAWinStoresTheTotal) {
    OpenWithStored(std::nullopt);
    for (int n = 1; n <= 3; ++n) {
        Collect();
        EXPECT_EQ(game::GameManager::Instance()->bonuscoins, n);
        // The two steps bracket the arrival: at 0.4 s the icon is still flying, at 0.6 s it has
        // landed. The count in GameManager has already risen, so only the text lags.
        StepSeconds(0.4);
        EXPECT_EQ(score(), std::to_string(n - 1)) << "icon " << n << " still flying";
        EXPECT_EQ(Icons().size(), 1u);
        StepSeconds(0.2);
        EXPECT_EQ(score(), std::to_string(n)) << "icon " << n << " arrived";
        EXPECT_TRUE(Icons().empty()) << "an icon is gone once it arrives";
    }
    EXPECT_EQ(diamondWrites, 0) << "nothing is stored before the level is won";
    EventManager::OnLevelFinish.Raise();
    EXPECT_EQ(store.GetInt("DIAMONDS", 0), 3);
}

// The total is held at the largest value the store can hold: it never wraps round and goes down.
TEST_F(UiHudTest, TheTotalStopsAtTheLargestStoredValue) {
    constexpr int kMax = 2147483647;
    struct Case {
        int stored, collected, total;
    };
    // The first case stays below the limit: kMax - 5 plus 2 is kMax - 3. The second would pass it
    // by 2 and the third by 5, so both must show and store kMax.
    for (const Case& c : {Case{kMax - 5, 2, kMax - 3}, Case{kMax - 1, 3, kMax}, Case{kMax, 5, kMax}}) {
        OpenWithStored(c.stored);
        for (int n = 0; n < c.collected; ++n) Collect();
        StepSeconds(0.7);
        EXPECT_EQ(score(), std::to_string(c.total)) << c.stored;
        EventManager::OnLevelFinish.Raise();
        EXPECT_EQ(store.GetInt("DIAMONDS", 0), c.total) << c.stored;
    }
}

TEST_F(UiHudTest, AnIconStartsOnScreenWhereTheDiamondWasAndHeadsForTheScoreIcon) {
    OpenWithStored(std::nullopt);
    Collect();
    ASSERT_EQ(Icons().size(), 1u);
    GameObject& icon = *Icons()[0];
    const engine::Vec3 start = engine::Camera::Main(scene())->WorldToScreenPoint(kDiamondSpot);
    EXPECT_NEAR(icon.Position().x, start.x, 0.01f);
    EXPECT_NEAR(icon.Position().y, start.y, 0.01f);

    // Read before stepping, so the midpoint is taken between the two ends of the flight.
    const engine::Vec3 target = hud().diamodTarget->Position();
    StepSeconds(0.25);
    const engine::Vec3 half = (start + target) * 0.5f;
    // A quarter of a second is about half the flight; the 20-unit tolerance absorbs the
    // granularity of stepped time.
    EXPECT_NEAR(icon.Position().x, half.x, 20);
    EXPECT_NEAR(icon.Position().y, half.y, 20);
}

TEST_F(UiHudTest, TheFirstArrivalAlreadyCountsADiamondCollectedAfterIt) {
    OpenWithStored(5);
    Collect();
    StepSeconds(0.1);
    Collect();
    StepSeconds(0.3);
    EXPECT_EQ(Icons().size(), 2u) << "both icons fly";
    EXPECT_EQ(score(), "5");
    // At about 0.55 s the first icon lands and the text jumps from 5 to 7, not 6: it shows the
    // stored 5 plus both diamonds collected so far. The second landing, before 0.75 s, therefore
    // changes nothing.
    StepSeconds(0.15);  // the first has arrived, the second is still flying
    EXPECT_EQ(Icons().size(), 1u);
    EXPECT_EQ(score(), "7");
    StepSeconds(0.2);
    EXPECT_EQ(score(), "7");
    EXPECT_TRUE(Icons().empty());
}

TEST_F(UiHudTest, OnlyAWonLevelAddsItsDiamondsToTheStore) {
    struct Case {
        bool won;
        int stored;
    };
    for (const Case& c : {Case{true, 12}, Case{false, 10}}) {
        OpenWithStored(10);
        // Emptied after opening, so the last report checked below must come from this case.
        analytics.reports.clear();
        Collect();
        Collect();
        StepSeconds(0.6);
        if (c.won) {
            EventManager::OnLevelFinish.Raise();
            EventManager::OnLevelSuccess.Raise();
            EXPECT_EQ(store.GetInt("DIAMONDS", 0), 12) << "saved before the win view shows";
        } else {
            game::GameManager::Instance()->GameOver();  // as the runner reports the AI's finish
            EventManager::OnLevelFail.Raise();
            Collect();  // the hidden HUD counts nothing more
        }
        // Time runs on after the result so that a late write would show up in the checks below.
        StepSeconds(1.1);
        EXPECT_EQ(store.GetInt("DIAMONDS", 0), c.stored);
        // A win raises two events but must write the total exactly once; a loss must not write it
        // at all.
        EXPECT_EQ(diamondWrites, c.won ? 1 : 0);
        EXPECT_EQ(game::GameManager::Instance()->bonuscoins, 2);
        ASSERT_FALSE(analytics.reports.empty());
        EXPECT_EQ(analytics.reports.back().kind, "level_finished");
        EXPECT_EQ(analytics.reports.back().completed, c.won);
        // The report carries the level's own 2 diamonds, not the total of 12.
        EXPECT_FLOAT_EQ(analytics.reports.back().score, 2);
    }
}

TEST_F(UiHudTest, AnAcceptedWordShowsACheeringWordForThreeSeconds) {
    OpenWithStored(std::nullopt);
    const std::string name = hud().floatingCheeringText->name;
    EventManager::OnCheeringText.Raise();
    ASSERT_EQ(Copies(name).size(), 1u);
    GameObject& copy = *Copies(name)[0];
    ASSERT_EQ(hud().cheeringPopup.Get(), copy.GetComponent<engine::Text>());
    const auto& words = hud().popups;
    // The test accepts whichever word was picked, as long as it comes from the HUD's list.
    EXPECT_NE(std::find(words.begin(), words.end(), hud().cheeringPopup->text), words.end());

    // Placed where the view says, by its own anchors, whatever the screen's height.
    const engine::Vec2 at = copy.GetComponent<engine::RectTransform>()->anchoredPosition();
    EXPECT_FLOAT_EQ(at.x, hud().cheerAt.x);
    EXPECT_FLOAT_EQ(at.y, hud().cheerAt.y);

    // Checks at 2.9 s and 3.1 s bracket the three-second lifetime.
    StepSeconds(2.9);
    EXPECT_EQ(Copies(name).size(), 1u);
    StepSeconds(0.2);
    EXPECT_TRUE(Copies(name).empty());
}

TEST_F(UiHudTest, WithoutACheeringTemplateAnAcceptedWordShowsNothing) {
    OpenWithStored(std::nullopt);
    hud().floatingCheeringText = nullptr;
    // Counting all children catches a popup under any name, which a search by the template's name
    // could not do once the template is null.
    const size_t children = hud().gameObject().children().size();
    EventManager::OnCheeringText.Raise();
    Step();
    EXPECT_EQ(hud().gameObject().children().size(), children);
    EXPECT_FALSE(hud().cheeringPopup);
}

}  // namespace
