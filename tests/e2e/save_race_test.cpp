// The buttons a platform gives their action: a game that can hand the player the race's record shows
// "SAVE RACE" on the pause overlay and the win and lose views only, and a press on one hands it over; a
// won level whose run is kept offers its race and its link; a game that cannot shows none of them.
#include "RunGame.h"

#include "app/Session.h"
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

namespace {

class SaveRaceTest : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60.0;

    void Open(bool canSave) {
        app::Options options;
        options.headless = true;
        options.quiet = true;
        options.level = 1;
        options.seed = 1;
        options.store = scratch.Path("store.json");
        options.analytics = scratch.Path("analytics.jsonl");
        options.settings = scratch.Path("settings.json");
        app::SessionExtras extras;
        if (canSave) extras.saveRace = [this] { ++saves; };
        session = std::make_unique<app::Session>(options, extras);
        session->runtime().Step(kDt);
    }
    void Tap(engine::Vec2 at) {
        session->runtime().pointer().Queue({engine::PointerInput::Kind::Down, 1, at});
        session->runtime().pointer().Queue({engine::PointerInput::Kind::Up, 1, at});
        session->runtime().Step(kDt);
    }
    /// The buttons the player can see now.
    [[nodiscard]] std::vector<engine::GameObject*> Shown() const {
        std::vector<engine::GameObject*> out;
        for (const auto& control : session->level().saveRaceControls)
            if (control->activeInHierarchy()) out.push_back(control.Get());
        return out;
    }

    e2e::Scratch scratch;
    std::unique_ptr<app::Session> session;
    int saves = 0;
};

TEST_F(SaveRaceTest, OnlyThePauseOverlayAndTheResultsOfferTheRecord) {
    Open(true);
    ASSERT_EQ(session->level().saveRaceControls.size(), 3u);
    EXPECT_TRUE(Shown().empty()) << "the menu";
    Tap({270, 480});
    EXPECT_TRUE(Shown().empty()) << "the race";

    session->Pause(false);
    ASSERT_EQ(Shown().size(), 1u) << "the pause overlay";
    Tap(Shown().front()->GetComponent<engine::RectTransform>()->ScreenCentre());
    EXPECT_EQ(saves, 1);
    session->Pause(true);
    EXPECT_TRUE(Shown().empty()) << "the race again";

    for (const auto& view : {session->level().winView, session->level().loseView}) {
        view->SetActive(true);
        ASSERT_EQ(Shown().size(), 1u) << view->name;
        EXPECT_EQ(Shown().front()->parent(), view.Get());
        Tap(Shown().front()->GetComponent<engine::RectTransform>()->ScreenCentre());
        view->SetActive(false);
    }
    EXPECT_EQ(saves, 3);
}

// The win view's offers of the kept run follow the same rule: shown after a won level whose run is kept
// by a game that can make them, each press handing over that level; never by a game that cannot.
TEST_F(SaveRaceTest, AWonLevelWhoseRunIsKeptOffersItsRaceAndItsLinkOnTheWinView) {
    for (const bool canOffer : {true, false}) {
        SCOPED_TRACE(canOffer ? "a page" : "a game without the offers");
        app::Options options;
        options.headless = true;
        options.quiet = true;
        options.level = 1;
        options.seed = 3;
        options.autoplay = true;
        options.pace = "quick";
        options.store = scratch.Path(canOffer ? "offer.json" : "none.json");
        options.analytics = scratch.Path("analytics.jsonl");
        options.settings = scratch.Path("settings.json");
        std::vector<std::string> asked;
        app::SessionExtras extras;
        if (canOffer) {
            extras.raceBest = [&](int level) { asked.push_back("race " + std::to_string(level)); };
            extras.challenge = [&](int level) { asked.push_back("challenge " + std::to_string(level)); };
        }
        session = std::make_unique<app::Session>(options, extras);
        ASSERT_EQ(session->RunHeadless(), app::kExitWon);
        ASSERT_TRUE(session->level().winView->activeInHierarchy());
        for (const auto& control : {session->level().raceBestControl, session->level().challengeControl}) {
            EXPECT_EQ(control->activeInHierarchy(), canOffer) << control->name;
            if (canOffer) Tap(control->GetComponent<engine::RectTransform>()->ScreenCentre());
        }
        const std::vector<std::string> expected = canOffer ? std::vector<std::string>{"race 1", "challenge 1"} : std::vector<std::string>{};
        EXPECT_EQ(asked, expected);
        session.reset();
    }
}

TEST_F(SaveRaceTest, AGameThatCannotHandItOverShowsNoButton) {
    Open(false);
    session->Pause(false);
    EXPECT_TRUE(Shown().empty());
    session->level().loseView->SetActive(true);
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
