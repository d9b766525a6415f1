// The menu, settings, pause, win and lose screens as the player sees them: the menu keeps off the pad,
// the settings panel hides whatever it opens over, and no caption of these screens breaks onto a
// second line on a narrow phone.
#include "engine/scene/scene.h"
#include "game/core/ButtonAction.h"
#include "game/core/Days.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/Settings.h"
#include "game/core/Stats.h"
#include "game/input/PadShuffle.h"
#include "game/level/ContentDir.h"
#include "game/level/GameScenes.h"
#include "game/ui/Banner.h"
#include "game/ui/LevelMap.h"
#include "game/ui/LoseViewManager.h"
#include "game/ui/LossTips.h"
#include "game/ui/WinStars.h"
#include "offscreen_frames.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Vec2;
using game::testing::Pixel;

namespace {

class ScreensTest : public game::testing::OffscreenFrames {
protected:
    void TapNamed(const std::string& name) {
        const ScreenBox b = BoxOf(name);
        Tap((b.min + b.max) * 0.5f);
    }
    [[nodiscard]] std::vector<Pixel> Frame() {
        Draw();
        std::vector<Pixel> out;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) out.push_back(At({float(x), float(y)}));
        return out;
    }
    static bool Overlap(const ScreenBox& a, const ScreenBox& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }
    /// Checks that `name` is drawn whole inside the game's column, over none of `placed`, and as a
    /// `button` at least a finger's 44 pixels each way; adds its box to `placed` and gives it back.
    ScreenBox Place(const std::string& name, std::vector<ScreenBox>& placed, bool button) {
        SCOPED_TRACE(name);
        const float column = std::min(float(width_), float(height_) * 1080 / 1920),
                    left = (float(width_) - column) * 0.5f;
        const ScreenBox b = BoxOf(name);
        EXPECT_GE(b.min.x, left);
        EXPECT_LE(b.max.x, left + column);
        EXPECT_GE(b.min.y, 0);
        EXPECT_LE(b.max.y, float(height_));
        if (button) {
            EXPECT_GE(b.max.x - b.min.x, 44);
            EXPECT_GE(b.max.y - b.min.y, 44);
        }
        for (const ScreenBox& other : placed) EXPECT_FALSE(Overlap(b, other)) << "over another";
        placed.push_back(b);
        return b;
    }
};

TEST_F(ScreensTest, TheMenuLeavesThePadClearWithEveryDotWhole) {
    const struct {
        int width, height;
    } phones[] = {{390, 844}, {360, 640}, {540, 960}};  // the last the window's own size
    for (const auto& phone : phones) {
        SCOPED_TRACE(std::to_string(phone.width) + "x" + std::to_string(phone.height));
        OpenFramed(9, 9, phone.width, phone.height);
        if (HasFatalFailure() || IsSkipped()) return;
        Draw();
        // A whole dot is one light disc (dimmed by the menu's shade) all round its letter.
        const ScreenBox pad = BoxOf("lettersBG");
        const Pixel padColour = At({pad.min.x + 4, (pad.min.y + pad.max.y) * 0.5f});
        for (const game::PadDot& d : Dots()) {
            const Pixel disc = At(BesideLetter(d));
            EXPECT_GT(disc.Light(), padColour.Light() + 200) << d.letter;
            for (const Vec2 side :
                 {Vec2{-0.75f, 0}, Vec2{0, 0.8f}, Vec2{0, -0.8f}, Vec2{0.55f, 0.55f}, Vec2{-0.55f, -0.55f}}) {
                const Pixel p = At(d.screen + Vec2{d.halfSize.x * side.x, d.halfSize.y * side.y});
                EXPECT_LE(std::abs(p.r - disc.r) + std::abs(p.g - disc.g) + std::abs(p.b - disc.b), 12)
                    << d.letter << " at " << side.x << ", " << side.y;
            }
        }
        const GameObject& padBackground = Find("lettersBG");
        for (const auto& o : scene().objects()) {
            // The pad's own shuffle button is the one control that belongs on it.
            if (!o->GetComponent<game::ButtonAction>() || !o->activeInHierarchy() || o->IsDescendantOf(&padBackground))
                continue;
            EXPECT_FALSE(Overlap(BoxOf(o->name), pad)) << o->name << " over the pad";
        }
        // "TAP TO START" is drawn whole, every stroke of it a clear gap above the pad.
        const ScreenBox hint = BoxOf("TapHint");
        int lowest = height_;
        for (int y = int(hint.min.y) - 20; y < int(hint.max.y); ++y)
            for (int x = int(hint.min.x); x < int(hint.max.x); ++x)
                if (At({float(x), float(y)}).White()) lowest = std::min(lowest, y);
        EXPECT_GT(Count(hint, [](Pixel p) { return p.White(); }), 200) << "the hint drawn";
        EXPECT_GE(float(lowest) - pad.max.y, 8 * phone.width / 390.0f) << "pixels between the hint and the pad";
        const ScreenBox gear = BoxOf("GearButton");
        EXPECT_GE(gear.max.x - gear.min.x, 44 * phone.width / 390.0f) << "a finger's width on a 390-wide phone";
        EXPECT_GT(Count(gear, [](Pixel p) { return p.White(); }), 200) << "the gear drawn";
        EXPECT_GT(Count(gear, [](Pixel p) { return p.b > 200 && p.r < 100; }), 200) << "on its button";
    }
}

TEST_F(ScreensTest, TheSettingsPanelHidesThePauseOverlayItOpensOver) {
    OpenFramed(1, 2);
    if (HasFatalFailure() || IsSkipped()) return;
    TapNamed("GearButton");
    const std::vector<Pixel> overMenu = Frame();
    TapNamed("CloseButton");
    StartRace();
    StepSeconds(1);
    TapNamed("PauseButton");
    TapNamed("SettingsButton");
    const std::vector<Pixel> overPause = Frame();
    int differ = 0;
    for (size_t i = 0; i < overMenu.size(); ++i)
        differ += std::abs(overMenu[i].r - overPause[i].r) + std::abs(overMenu[i].g - overPause[i].g) +
                      std::abs(overMenu[i].b - overPause[i].b) >
                  6;
    EXPECT_EQ(differ, 0) << "pixels where the pause overlay or the race shows through";
}

// Each setting is a switch as the player reads one: a white knob at the lit track's right end while it is
// on, at the dark track's left end while it is off, beside its caption, on two phones.
TEST_F(ScreensTest, TheSettingsAreSwitchesDrawnAsTheyStand) {
    for (const auto& [width, height] : {std::pair{390, 844}, std::pair{360, 640}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        OpenFramed(1, 2, width, height);
        if (HasFatalFailure() || IsSkipped()) return;
        TapNamed("GearButton");
        for (const bool on : {false, true}) {
            for (const game::SettingInfo& info : game::kSettings) settings.SetInt(info.key, on ? 1 : 0);
            TapNamed("CloseButton");
            TapNamed("GearButton");
            Draw();
            for (const game::SettingInfo& info : game::kSettings) {
                SCOPED_TRACE(std::string(info.key) + (on ? " on" : " off"));
                const std::string row = std::string("Switch_") + info.key;
                const ScreenBox track = BoxOf(row + "/Track");
                const float h = track.max.y - track.min.y, mid = (track.min.y + track.max.y) * 0.5f;
                const Vec2 nearEnd{track.min.x + h * 0.5f, mid}, farEnd{track.max.x - h * 0.5f, mid};
                const Vec2 knob = on ? farEnd : nearEnd, bare = on ? nearEnd : farEnd;
                EXPECT_GT(Count(Around(knob, h * 0.25f), [](Pixel p) { return p.White(); }), int(h * h * 0.15f))
                    << "the knob";
                const Pixel p = At(bare);
                if (on)
                    EXPECT_TRUE(p.g > 150 && p.r < 120) << "a lit track: " << p.r << " " << p.g << " " << p.b;
                else
                    EXPECT_LT(p.Light(), 150) << "a dark track";
                EXPECT_GT(Count(BoxOf(row + "/Caption"), [](Pixel p) { return p.White(); }), 100) << "the caption";
            }
        }
    }
}

// The win view's stars as the player sees them once they have popped: gold where the race earned one,
// a dark socket where it did not, each over its caption, on two phones.
TEST_F(ScreensTest, TheWinViewLightsTheStarsTheRaceEarned) {
    for (const auto& [width, height] : {std::pair{390, 844}, std::pair{360, 640}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        OpenFramed(2, 2, width, height);
        if (HasFatalFailure() || IsSkipped()) return;
        StartRace();
        StepSeconds(10);
        const game::LevelData level = ContentLevel(2);
        levelScene().aiRunner->SetPosition({level.ai.x, 0.5f, level.ai.finish - float(level.stars.margin) - 1});
        game::EventManager::OnLevelEnd.Raise();
        game::GameManager::Instance()->bonuscoins = 0;  // the win's and the margin's stars, not the diamonds'
        game::EventManager::OnLevelFinish.Raise();
        game::EventManager::OnLevelSuccess.Raise();
        StepSeconds(1 + game::WinStars::kFirstPopSeconds + 3 * game::WinStars::kPopGapSeconds);
        Draw();
        std::vector<GameObject*> sockets, captions;
        for (const auto& o : scene().objects()) {
            if (o->name == "StarSocket") sockets.push_back(o.get());
            if (o->name == "StarCaption") captions.push_back(o.get());
        }
        ASSERT_EQ(sockets.size(), 3u);
        ASSERT_EQ(captions.size(), 3u);
        const auto gold = [](Pixel p) { return p.r > 200 && p.g > 150 && p.b < 110; };
        for (size_t k = 0; k < 3; ++k) {
            SCOPED_TRACE("star " + std::to_string(k));
            const ScreenBox star = BoxOf(*sockets[k]);
            const float r = (star.max.x - star.min.x) * 0.12f;
            const int goldPixels = Count(Around((star.min + star.max) * 0.5f, r), gold);
            if (k < 2)
                EXPECT_GT(goldPixels, int(r * r * 3)) << "a lit star";
            else
                EXPECT_EQ(goldPixels, 0) << "a dark socket";
            EXPECT_GT(Count(BoxOf(*captions[k]), [](Pixel p) { return p.White(); }), 40) << "its caption";
        }
    }
}

// The level map as the player sees it on two phones and a tablet: every tile and button drawn whole
// inside the game's column, none over another or over the title and the lines at the top and bottom,
// each at least 44 CSS pixels each way; the won tiles blue with their stars (the bonus words' star mint
// beside the gold ones), the next one lit orange, the later ones grey.
TEST_F(ScreensTest, TheLevelMapFitsEveryScreenWithEveryButtonAFingersSize) {
    for (const auto& [width, height] : {std::pair{390, 844}, std::pair{360, 640}, std::pair{820, 1180}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        OpenFramed(6, 15, width, height);  // past the last level: every tile won, the replays shown
        if (HasFatalFailure() || IsSkipped()) return;
        game::LevelMap& map = *levelScene().levelMap->GetComponent<game::LevelMap>();
        map.raceBest = [](int) {};
        map.hasBest = [](int) { return true; };
        map.levels = std::make_shared<const std::vector<game::LevelData>>(game::LoadLevels(game::ContentDir()));
        game::ChangeStats([](game::PlayerStats& s) {
            s.levels[1] = {3, 13.95, {"SCAT"}};
        });  // and Level 1's one bonus word
        TapNamed("MapButton");
        Draw();
        std::vector<ScreenBox> boxes;
        const auto place = [&](const std::string& name, bool button) { Place(name, boxes, button); };
        for (const char* name : {"LevelMap/Title", "TotalStars", "BonusStarTotal", "Replays"}) place(name, false);
        for (int level = 1; level <= 12; ++level) {
            place("LevelTile" + std::to_string(level), true);
            place("RaceBest" + std::to_string(level), true);
        }
        place("MapCloseButton", true);
        EXPECT_GT(Count(BoxOf("Replays"), [](Pixel p) { return p.White(); }), 100) << "the replays won";
        const auto starsOf = [&](const std::string& tile) {
            return Count(BoxOf(tile), [](Pixel p) { return p.r > 200 && p.g > 150 && p.b < 110; });
        };
        EXPECT_GT(starsOf("LevelTile1"), 150) << "Level 1's three stars";
        EXPECT_EQ(starsOf("LevelTile2"), 0) << "Level 2 won with none kept";
        const auto mintIn = [&](const ScreenBox& b) {
            return Count(b, [](Pixel p) { return p.g > 200 && p.r < 150 && p.b > 100 && p.b < 200; });
        };
        EXPECT_GT(mintIn(BoxOf("LevelTile1")), 40) << "Level 1's bonus star: its only bonus word found";
        EXPECT_EQ(mintIn(BoxOf("LevelTile2")), 0) << "Level 2's bonus words not all found";
        EXPECT_GT(mintIn(BoxOf("BonusStarTotal")), 40) << "the bonus stars' total";
        EXPECT_EQ(starsOf("BonusStarTotal"), 0) << "in the bonus star's colour, not the gold";

        // A store in the middle of the levels: the next lit, the rest grey.
        store.SetInt("CURRENT_LEVEL", 4);
        map.Refresh();
        Draw();
        const auto faceOf = [&](const std::string& tile) {
            const ScreenBox b = BoxOf(tile);
            return At({b.min.x + 8, (b.min.y + b.max.y) * 0.5f});
        };
        const Pixel won = faceOf("LevelTile3"), next = faceOf("LevelTile4"), locked = faceOf("LevelTile5");
        EXPECT_TRUE(won.b > 200 && won.r < 100) << "blue: " << won.r << " " << won.g << " " << won.b;
        EXPECT_TRUE(next.r > 220 && next.g > 120 && next.b < 80)
            << "orange: " << next.r << " " << next.g << " " << next.b;
        EXPECT_TRUE(std::abs(locked.r - locked.b) < 40 && locked.Light() < 350)
            << "grey: " << locked.r << " " << locked.g << " " << locked.b;
        EXPECT_GT(Count(BoxOf("LevelTile5"), [](Pixel p) { return p.White(); }), 200) << "its lock";
    }
}

// The looks panel over the map on two phones: every swatch and DONE drawn whole inside the game's
// column, none over another, each at least 44 CSS pixels each way; the chosen look ringed in white, the
// locked ones under their lock.
TEST_F(ScreensTest, TheLooksPanelFitsBothPhonesWithEveryButtonAFingersSize) {
    for (const auto& [width, height] : {std::pair{390, 844}, std::pair{360, 640}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        OpenFramed(6, 6, width, height);
        if (HasFatalFailure() || IsSkipped()) return;
        game::ChangeStats([](game::PlayerStats& s) {
            for (int level = 1; level <= 5; ++level) s.levels[level].stars = 3;  // 15 stars: PINK, not GOLD
            s.looks.runner = "pink";
        });
        TapNamed("MapButton");
        TapNamed("LooksButton");
        Draw();
        std::vector<ScreenBox> boxes;
        std::vector<std::string> names{"LooksDoneButton"};
        for (int i = 0; i < 5; ++i) {
            names.push_back("RunnerLook" + std::to_string(i));
            names.push_back("BoxLook" + std::to_string(i));
        }
        for (const std::string& name : names) Place(name, boxes, true);
        const ScreenBox pink = BoxOf("RunnerLook3"), green = BoxOf("RunnerLook1"), gold = BoxOf("RunnerLook4");
        const auto rim = [&](const ScreenBox& b) {  // just outside the swatch, where the ring is drawn
            const float h = b.max.y - b.min.y;
            return At({(b.min.x + b.max.x) * 0.5f, b.max.y + h * 0.05f});
        };
        EXPECT_TRUE(rim(pink).White()) << "the chosen look ringed";
        EXPECT_FALSE(rim(green).White());
        EXPECT_GT(Count(gold, [](Pixel p) { return p.White(); }), 100) << "the lock over GOLD";
        const Pixel middle = At((green.min + green.max) * 0.5f);
        EXPECT_TRUE(middle.g > 150 && middle.r < 100)
            << "GREEN's own colour: " << middle.r << " " << middle.g << " " << middle.b;
    }
}

// A sentence for the player (the race against a ghost, a damaged challenge link) stands in the free band
// on two phones: drawn whole, clear of the HUD, the menu's captions, its gear and the pad, and gone
// after three seconds, or at the first touch, which starts the race as it would have anyway.
TEST_F(ScreensTest, TheBannerStandsInTheFreeBandUntilThreeSecondsOrTheFirstTouch) {
    const std::string sentence =
        "This challenge link is damaged: it was cut short or changed on the way. Ask your friend to send it again.";
    for (const auto& [width, height] : {std::pair{390, 844}, std::pair{360, 640}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        OpenFramed(3, 3, width, height);
        if (HasFatalFailure() || IsSkipped()) return;
        Draw();
        const auto white = [](Pixel p) { return p.White(); };
        const int bare = Count(BoxOf("Banner"), white);
        game::Banner& banner = *levelScene().banner->GetComponent<game::Banner>();
        banner.Show(sentence);
        Draw();
        const ScreenBox box = BoxOf("Banner");
        EXPECT_GT(Count(box, white), bare + 400) << "the sentence drawn";
        for (const char* name : {"LevelPanel", "ScorePanel", "RaceRibbon", "PlayerMarker", "AIMarker", "GearButton",
                                 "LevelCaption", "TapHint", "lettersBG"})
            EXPECT_FALSE(Overlap(box, BoxOf(name))) << "over " << name;
        EXPECT_GE(box.min.x, 0);
        EXPECT_LE(box.max.x, float(width_));
        StepSeconds(game::Banner::kSeconds - 0.1);
        EXPECT_TRUE(banner.Shown());
        StepSeconds(0.2);
        EXPECT_FALSE(banner.Shown()) << "three seconds on";
        Draw();
        EXPECT_EQ(Count(box, white), bare) << "nothing of it left";

        banner.Show(sentence);
        StartRace();
        EXPECT_FALSE(banner.Shown()) << "the first touch";
        EXPECT_TRUE(game::GameManager::Instance()->isGameStarted) << "and the touch started the race";
    }
}

// The win view's offers of the kept run are the game's own buttons, drawn whole inside the game's column
// and clear of NEXT and "SAVE RACE", on two phones, a tablet and the window.
TEST_F(ScreensTest, TheWinViewsOffersAreButtonsInsideTheColumnOnEveryScreen) {
    for (const auto& [width, height] :
         {std::pair{390, 844}, std::pair{360, 640}, std::pair{820, 1180}, std::pair{540, 960}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        OpenFramed(1, 2, width, height);
        if (HasFatalFailure() || IsSkipped()) return;
        for (const auto& control : {levelScene().raceBestControl, levelScene().challengeControl})
            control->SetActive(true);
        for (const auto& control : levelScene().saveRaceControls)
            control->SetActive(true);  // as the page with a mouse shows them
        levelScene().winView->SetActive(true);
        Draw();
        std::vector<ScreenBox> boxes;
        for (const char* name : {"RaceBestButton", "ChallengeButton", "RestartButton", "WinView/SaveRaceButton"}) {
            const ScreenBox b = Place(name, boxes, false);
            EXPECT_GT(Count(b, [](Pixel p) { return p.White(); }), 100) << name << ": its caption";
        }
        const ScreenBox offer = BoxOf("RaceBestButton");
        const Pixel face = At({offer.min.x + 6, (offer.min.y + offer.max.y) * 0.5f}),
                    next = At(BoxOf("RestartButton").min + Vec2{6, 20});
        EXPECT_EQ(face, next) << "the colour of the game's own buttons";
    }
}

// The bonus words of the race on the win view: drawn whole in their own colour between the diamond
// total and the next level, on a tall phone and on a short one.
TEST_F(ScreensTest, TheWinViewNamesTheRacesBonusWordsBetweenItsOtherLines) {
    for (const Vec2 phone : {Vec2{390, 844}, Vec2{360, 640}}) {
        SCOPED_TRACE(std::to_string(int(phone.x)) + "x" + std::to_string(int(phone.y)));
        OpenFramed(12, 12, int(phone.x), int(phone.y));
        if (HasFatalFailure() || IsSkipped()) return;
        const std::vector<std::string>& bonus = game::LevelManager::Instance()->otherWords;
        ASSERT_GE(bonus.size(), 2u);
        Words().bonusWords = {bonus[0], bonus[1]};
        levelScene().winView->SetActive(true);
        Draw();
        const ScreenBox words = BoxOf("BonusWords"), total = BoxOf("Total"), next = BoxOf("NextLevel");
        EXPECT_GT(Count(words, [](Pixel p) { return p.r > 215 && p.g > 200 && p.b > 100 && p.b < 190; }), 300)
            << "the pale gold caption drawn";
        EXPECT_FALSE(Overlap(words, total));
        EXPECT_FALSE(Overlap(words, next));
    }
}

// The shuffle as drawn, before and after: every dot a whole disc with its letter on it, each letter on
// another dot's place, and the button (an arrow each way on it) clear of every dot, on two phones, a
// tablet, and mirrored for a left-handed player.
TEST_F(ScreensTest, TheShuffleMovesTheLettersAsDrawnWithItsButtonClearOfTheDots) {
    const struct {
        int width, height;
        bool leftHanded;
    } screens[] = {{390, 844, false}, {360, 640, false}, {820, 1180, false}, {390, 844, true}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                     (screen.leftHanded ? " left-handed" : ""));
        settings.SetInt(game::kSettings[int(game::Setting::LeftHanded)].key, screen.leftHanded ? 1 : 0);
        OpenFramed(12, 12, screen.width, screen.height);
        if (HasFatalFailure() || IsSkipped()) return;
        StartRace();
        const ScreenBox button = BoxOf("ShuffleButton"), pad = BoxOf("lettersBG");
        const Vec2 centre = (button.min + button.max) * 0.5f;
        EXPECT_EQ(centre.x < (pad.min.x + pad.max.x) * 0.5f, screen.leftHanded) << "on the thumb's side";
        EXPECT_GE(button.max.x - button.min.x, 44) << "a finger's width";
        const auto drawn = [&] {
            Draw();
            std::map<std::string, Vec2> at;
            const Pixel padColour = At({pad.min.x + 4, (pad.min.y + pad.max.y) * 0.5f});
            for (const game::PadDot& d : Dots()) {
                at[d.letter] = d.screen;
                EXPECT_GT(At(BesideLetter(d)).Light(), padColour.Light() + 200) << d.letter << " a light disc";
                EXPECT_GT(Count(Around(d.screen, d.halfSize.x * 0.35f), [](Pixel p) { return p.Light() < 200; }), 20)
                    << d.letter << " on it";
                EXPECT_GT((d.screen - centre).Length(), d.halfSize.x + (button.max.x - button.min.x) * 0.5f)
                    << d.letter;
            }
            EXPECT_GT(Count(button, [](Pixel p) { return p.White(); }), 30) << "its arrows";
            EXPECT_GT(Count(button, [](Pixel p) { return p.b > 150 && p.r < 110; }), 200) << "its face";
            return at;
        };
        const std::map<std::string, Vec2> before = drawn();
        Tap(centre);
        StepSeconds(game::PadShuffle::kSlideSeconds + 0.1);
        const std::map<std::string, Vec2> after = drawn();
        for (const auto& [letter, place] : before)
            EXPECT_GT((after.at(letter) - place).Length(), 2.0f) << letter << " moved";
    }
}

/// The result screens with the largest numbers a long career gives them.
class NarrowCaptionsTest : public game::testing::RaceViewTest {
protected:
    void SetUp() override {
        std::string error;
        if (!atlas_.Load(frontend::FindFontFile(""), error)) GTEST_SKIP() << "no font: " << error;
    }

    /// Every caption of the shown parts of `view` fits its box at its size without a break of its own:
    /// each of its lines (a tip breaks its two by hand) on one line.
    void ExpectOneLine(const GameObject& view, const char* what) {
        int captions = 0;
        for (const auto& o : scene().objects()) {
            const auto* text = o->GetComponent<engine::Text>();
            if (!text || text->text.empty() || !o->activeInHierarchy() || !o->IsDescendantOf(&view)) continue;
            ++captions;
            const float width = o->GetComponent<engine::RectTransform>()->RectSize().x;
            for (size_t start = 0; start <= text->text.size();) {
                const size_t end = std::min(text->text.find('\n', start), text->text.size());
                const std::string line = text->text.substr(start, end - start);
                EXPECT_LE(atlas_.LineWidth(line, text->fontSize), width) << what << ": \"" << line << "\"";
                start = end + 1;
            }
        }
        EXPECT_GT(captions, 0) << what << " shown";
    }
    [[nodiscard]] GameObject& Overlays() const { return Find("Overlays"); }
    void TapNamed(const std::string& name) {
        const ScreenBox b = BoxOf(name);
        Tap((b.min + b.max) * 0.5f);
    }

private:
    frontend::TextAtlas atlas_;
};

TEST_F(NarrowCaptionsTest, NoCaptionOfTheMenusOrResultsWrapsAt320PixelsWide) {
    store.SetInt("DIAMONDS", 987654);
    OpenContent(12, 1000, 320, 568);
    for (const auto& control : levelScene().saveRaceControls) control->SetActive(true);  // as the page shows them
    for (const auto& control : {levelScene().raceBestControl, levelScene().challengeControl}) control->SetActive(true);
    ExpectOneLine(*levelScene().mainMenuView, "menu");
    for (const bool on : {false, true}) {
        for (const game::SettingInfo& info : game::kSettings) settings.SetInt(info.key, on ? 1 : 0);
        TapNamed("GearButton");
        ExpectOneLine(Overlays(), on ? "settings, all on" : "settings, all off");
        TapNamed("CloseButton");
    }
    StartRace();
    TapNamed("PauseButton");
    ExpectOneLine(Overlays(), "pause");
    TapNamed("ResumeButton");

    // The rival still at its start: the widest margin a win can show, and every bonus word found.
    game::GameManager::Instance()->bonuscoins = 999;
    Words().bonusWords = game::LevelManager::Instance()->otherWords;
    levelScene().winView->SetActive(true);
    ExpectOneLine(*levelScene().winView, "win");
    levelScene().winView->SetActive(false);

    // Held at the level's tallest wall on the first step of the track.
    const game::LevelData level = ContentLevel(12);
    const game::ObstacleData* tallest = &level.player.obstacles.front();
    for (const auto& o : level.player.obstacles)
        if (o.nbrboxes > tallest->nbrboxes) tallest = &o;
    const float start = levelScene().playerRunner->Position().z;
    for (const bool atWall : {false, true}) {
        levelScene().playerRunner->SetPosition({level.player.x, 0.5f, atWall ? tallest->z - 0.4f : start});
        Step();
        game::LoseViewManager& lose = *levelScene().loseView->GetComponent<game::LoseViewManager>();
        lose.RecordLoss();
        EXPECT_EQ(lose.reasonText->text.starts_with("Stuck"), atWall) << lose.reasonText->text;
        levelScene().loseView->SetActive(true);
        ExpectOneLine(*levelScene().loseView, "lose");
        levelScene().loseView->SetActive(false);
    }

    // Every row of the tips with the longest figures a race gives it.
    game::LoseViewManager& lose = *levelScene().loseView->GetComponent<game::LoseViewManager>();
    levelScene().loseView->SetActive(true);
    const game::RaceFacts tips[] = {{.acceptedWords = 0},
                                    {.acceptedWords = 1, .wallTaken = 99},
                                    {.acceptedWords = 1, .secondsStoodWhileRivalRan = 999},
                                    {.acceptedWords = 1, .busyPresses = 1},
                                    {.acceptedWords = 1, .busyPresses = 99},
                                    {.acceptedWords = 1}};
    for (const game::RaceFacts& facts : tips) {
        lose.tipText->text = game::LossTip(facts);
        ExpectOneLine(*levelScene().loseView, "lose, with the tip");
    }
}

// A day's race is named by its date, longer than any level number: in the menu's caption and the race's
// level panel it takes two lines rather than running out of its box.
TEST_F(NarrowCaptionsTest, ADaysRaceIsNamedInsideTheMenuAndTheLevelPanel) {
    game::LevelData level = ContentLevel(1);
    level.number = 0;
    level.day = game::DayNumber("2027-12-31");
    OpenAs(level, 1, 320, 568);
    ExpectOneLine(*levelScene().mainMenuView, "menu");
    StartRace();
    ExpectOneLine(Find("LevelPanel"), "level panel");
    EXPECT_EQ(Find("LevelText").GetComponent<engine::Text>()->text, "DAILY\n2027-12-31");
}

}  // namespace
