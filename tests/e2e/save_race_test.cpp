// The "SAVE RACE" buttons: a game that can hand the player the race's record shows them on the pause
// overlay and the win and lose views only, and a press on one hands it over; a game that cannot shows none.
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

TEST_F(SaveRaceTest, AGameThatCannotHandItOverShowsNoButton) {
    Open(false);
    session->Pause(false);
    EXPECT_TRUE(Shown().empty());
    session->level().loseView->SetActive(true);
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
