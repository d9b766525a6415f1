// The buttons a platform gives their action: a game that can hand the player the race's record shows
// "SAVE RACE" on the pause overlay and the win and lose views only, and a press on one hands it over; a
// won level whose run is kept offers its race and its link; a game that cannot shows none of them.
#include "RunGame.h"

#include "app/Session.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/PauseMenu.h"

#include <gtest/gtest.h>

namespace {

class SaveRaceTest : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60.0;

    void Open(bool canSave, bool touch = false, const std::string& script = "") {
        app::Options options;
        options.headless = true;
        options.quiet = true;
        options.level = 1;
        options.seed = 1;
        options.store = scratch.Path("store.json");
        options.analytics = scratch.Path("analytics.jsonl");
        options.settings = scratch.Path("settings.json");
        options.script = script;
        options.trace = scratch.Path("played.jsonl");
        app::SessionExtras extras;
        if (canSave) extras.saveRace = [this](const std::string& record) { records.push_back(record); };
        extras.saveRaceInSettings = touch;
        auto opened = app::Session::Open(options, extras);
        ASSERT_TRUE(opened) << opened.why();
        session = std::move(*opened);
        session->runtime().Step(kDt);
    }
    /// Plays the session's frames, its script's input with them, up to game time `t`.
    void PlayUntil(double t) {
        while (session->runtime().time() < t - 1e-9) {
            session->BeforeFrame(session->runtime().time());
            session->runtime().Step(kDt);
            ASSERT_TRUE(session->AfterFrame());
        }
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
    std::vector<std::string> records;  ///< each record handed over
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
    EXPECT_EQ(records.size(), 1u);
    session->Pause(true);
    EXPECT_TRUE(Shown().empty()) << "the race again";

    for (const auto& view : {session->level().winView, session->level().loseView}) {
        view->SetActive(true);
        ASSERT_EQ(Shown().size(), 1u) << view->name;
        EXPECT_EQ(Shown().front()->parent(), view.Get());
        Tap(Shown().front()->GetComponent<engine::RectTransform>()->ScreenCentre());
        view->SetActive(false);
    }
    EXPECT_EQ(records.size(), 3u);
}

// On a touch screen the one "SAVE RACE" is on the settings opened from the pause overlay: not on the
// overlay, nor the results, nor the settings opened from the menu.
TEST_F(SaveRaceTest, OnATouchScreenOnlyTheSettingsOverThePausedRaceOfferTheRecord) {
    Open(true, true);
    const auto settingsButton = [&] { return session->level().settingsSaveRace.Get(); };
    const auto tapNamed = [&](const char* name) {
        for (const auto& o : session->runtime().scene()->objects())
            if (o->name == name && o->activeInHierarchy())
                return Tap(o->GetComponent<engine::RectTransform>()->ScreenCentre());
        ADD_FAILURE() << "no " << name << " shown";
    };
    tapNamed("GearButton");
    EXPECT_FALSE(settingsButton()->activeInHierarchy()) << "the settings from the menu";
    tapNamed("CloseButton");
    Tap({270, 480});
    session->Pause(false);
    EXPECT_TRUE(Shown().empty()) << "the pause overlay";
    tapNamed("SettingsButton");
    ASSERT_TRUE(settingsButton()->activeInHierarchy()) << "the settings over the paused race";
    Tap(settingsButton()->GetComponent<engine::RectTransform>()->ScreenCentre());
    EXPECT_EQ(records.size(), 1u);
    tapNamed("CloseButton");
    session->Pause(true);
    for (const auto& view : {session->level().winView, session->level().loseView}) {
        view->SetActive(true);
        EXPECT_TRUE(Shown().empty()) << view->name;
        view->SetActive(false);
    }
}

// The record handed over is of the race being played, from its own level's start: after a restart it
// holds the second race alone, and the game replays that race from it.
TEST_F(SaveRaceTest, TheRecordIsOfTheRaceBeingPlayedAloneAndReplaysIt) {
    scratch.Write("play.script", "at 0.5 tap 270 480\nat 1 word CAT\nat 5 tap 270 480\nat 5.5 word ACT\n");
    Open(true, false, scratch.Path("play.script"));
    PlayUntil(3);
    game::PauseMenu::Find()->RestartLevel();
    PlayUntil(8);
    // Paused by its button, which the record holds as it holds the press on "SAVE RACE".
    for (const auto& o : session->runtime().scene()->objects())
        if (o->name == "PauseButton") Tap(o->GetComponent<engine::RectTransform>()->ScreenCentre());
    ASSERT_EQ(Shown().size(), 1u);
    Tap(Shown().front()->GetComponent<engine::RectTransform>()->ScreenCentre());
    ASSERT_EQ(records.size(), 1u);
    session.reset();

    scratch.Write("race.script", records.front());
    const auto replay = e2e::RunGame(scratch, "--store " + scratch.Path("replay.json") + " --script " +
                                                  scratch.Path("race.script") + " --seconds 6");
    EXPECT_EQ(replay.status, 0) << replay.output;
    // What the game did from the scene opening after `scenes` others on: each bus raise and its
    // payload, by frames from that opening.
    const auto events = [](const std::vector<nlohmann::json>& trace, int scenes) {
        std::vector<std::string> out;
        int64_t opened = 0;
        for (const auto& line : trace) {
            if (line.contains("scene") && scenes-- == 0) opened = line["frame"];
            if (scenes < 0 && line.contains("event"))
                out.push_back(std::to_string(line["frame"].get<int64_t>() - opened) + " " +
                              line["event"].get<std::string>() + " " + line.value("payload", nlohmann::json()).dump());
        }
        return out;
    };
    std::vector<std::string> played = events(e2e::ReadTrace(scratch.Path("played.jsonl")), 1);
    std::string letters;
    for (const std::string& e : played)
        if (e.find(" OnNewLetter ") != std::string::npos) letters += e.substr(e.size() - 2, 1);
    EXPECT_EQ(letters.substr(0, 3), "ACT") << "the second race spelled ACT";
    // The record ends at the press on "SAVE RACE": so does the race it replays.
    std::vector<std::string> replayed = events(replay.trace, 0);
    played.resize(std::min(played.size(), replayed.size()));
    EXPECT_GT(played.size(), 10u);
    EXPECT_EQ(replayed, played) << "the second race, and only it, happening for happening";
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
            extras.raceBest = [&](const game::LevelId& level) {
                asked.push_back("race " + std::to_string(level.number));
            };
            extras.challenge = [&](const game::LevelId& level) {
                asked.push_back("challenge " + std::to_string(level.number));
            };
        }
        auto opened = app::Session::Open(options, extras);
        ASSERT_TRUE(opened) << opened.why();
        session = std::move(*opened);
        ASSERT_EQ(session->RunHeadless(), app::kExitWon);
        ASSERT_TRUE(session->level().winView->activeInHierarchy());
        for (const auto& control : {session->level().raceBestControl, session->level().challengeControl}) {
            EXPECT_EQ(control->activeInHierarchy(), canOffer) << control->name;
            if (canOffer) Tap(control->GetComponent<engine::RectTransform>()->ScreenCentre());
        }
        const std::vector<std::string> expected =
            canOffer ? std::vector<std::string>{"race 1", "challenge 1"} : std::vector<std::string>{};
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
