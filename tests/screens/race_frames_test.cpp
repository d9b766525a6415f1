// The race as the renderer draws it, read back from SDL's offscreen driver: the wall counts, the level
// number, the ribbon's markers, the guide hand, the dimmed pad and the layout at four window sizes.
#include "frontend/render/AvatarRig.h"
#include "game/camera/RaceFraming.h"
#include "game/core/EventManager.h"
#include "game/core/InputManager.h"
#include "game/ghost/GhostScene.h"
#include "game/runner/CharacterController.h"
#include "game/runner/RunnerMotion.h"
#include "game/runner/StackManager.h"
#include "game/ui/IdleHint.h"
#include "offscreen_frames.h"
#include "wcag.h"

#include <algorithm>
#include <memory>
#include <vector>

using engine::Vec2;
using engine::Vec3;
using game::testing::Pixel;

namespace {

using RaceFrames = game::testing::OffscreenFrames;

TEST_F(RaceFrames, EveryControlIsDrawnInsideTheWindowAtFourSizes) {
    const struct { int width, height; } sizes[] = {{540, 960}, {1280, 720}, {320, 480}, {1920, 1080}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        OpenFramed(12, 12, size.width, size.height);
        StartRace();
        Draw();
        for (const game::PadDot& d : Dots()) {
            EXPECT_TRUE(At(BesideLetter(d)).White()) << d.letter << " beside its letter";
            EXPECT_TRUE(At(d.screen - Vec2{d.halfSize.x * 0.75f, 0}).White()) << d.letter << " on the other side";
        }
        EXPECT_GT(Count(BoxOf("LevelText"), [](Pixel p) { return p.White(); }), 40) << "the level number";
        const ScreenBox icon = BoxOf("ScoreIcon");
        const Pixel gem = At((icon.min + icon.max) * 0.5f);
        EXPECT_GT(gem.b, 200) << "the diamond counter";
        EXPECT_GT(gem.g, 150);
        const ScreenBox flag = BoxOf("FinishFlag");
        EXPECT_GT(Count(flag, [](Pixel p) { return p.White(); }), 10) << "the ribbon's finish flag";
        EXPECT_GT(Count(flag, [](Pixel p) { return p.Light() < 120; }), 10);
    }
}

TEST_F(RaceFrames, TheNextWallShowsItsBoxCount) {
    OpenFramed(1, 2);
    StartRace();
    Draw();
    engine::GameObject& label = Find("TopCount");  // the first wall's, nearest the runner
    const Vec3 at = MainCamera().WorldToScreenPoint(label.Position());
    ASSERT_GT(at.z, 0);
    // No box yet: the wall's count is drawn in the blocked colour.
    const int ink =
        Count(Around({at.x, at.y}, 12), [](Pixel p) { return p.r > 220 && p.g > 180 && p.g < 235 && p.b < 110; });
    const int red = Count(Around({at.x, at.y}, 12), [](Pixel p) { return p.r > 150 && p.g < 110; });
    EXPECT_GT(ink, 8) << "the count's strokes";
    EXPECT_GT(red, 40) << "on the wall's top";
}

// On the two phone sizes the game is played on, a race wall the runner waits at reads "NEED k+1"
// over it in the blocked colour, in letters a player reads at a glance; once the stack is higher the
// caption is gone and the wall's count is drawn in the clear colour.
TEST_F(RaceFrames, AWallTheStackIsTooLowForReadsWhatItNeedsOnPhoneScreens) {
    const struct { int width, height; } sizes[] = {{390, 844}, {360, 640}};
    auto blockedInk = [](Pixel p) { return p.r > 220 && p.g > 180 && p.g < 235 && p.b < 110; };  // kBlockedColor
    auto clearInk = [](Pixel p) { return p.g > 200 && p.r > 100 && p.r < 170 && p.b > 100 && p.b < 170; };
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        OpenFramed(1, 2, size.width, size.height);
        StartRace();
        const game::LevelData level = ContentLevel(1);
        engine::GameObject& wall = Find("Obstacle");  // the player's only race wall: it takes 4
        engine::GameObject* need = nullptr;
        engine::GameObject* top = nullptr;
        for (engine::GameObject* c : wall.children()) {
            if (c->name == "Need") need = c;
            if (c->name == "TopCount") top = c;
        }
        ASSERT_TRUE(need && top);
        const float cssPerPixel = static_cast<float>(size.width) / static_cast<float>(width_);
        auto standAt = [&](float beforeWall, int boxes) {
            levelScene().playerRunner->SetPosition(
                {level.player.x, 0.5f, level.player.obstacles.front().z - beforeWall});
            auto& stack = game::StackManager::Instance()->boxList;
            while (static_cast<int>(stack.size()) < boxes) game::InputManager::Instance()->SetCurrentKey("C");
            StepSeconds(2);  // the camera catches up
            Draw();
        };
        // The caption's box on the screen: as wide as the wall, as tall as a line of it.
        auto captionBox = [&] {
            const Vec3 at = MainCamera().WorldToScreenPoint(need->Position());
            const float half = MainCamera().WorldToScreenPoint(need->Position() + Vec3{1, 0, 0}).x - at.x;
            const float line = MainCamera().WorldToScreenPoint(need->Position() + Vec3{0, 0.5f, 0}).y - at.y;
            return ScreenBox{{at.x - 1.3f * half, at.y - line}, {at.x + 1.3f * half, at.y + line}};
        };

        const int taken = level.player.obstacles.front().nbrboxes;
        standAt(0.6f, taken);  // waiting at the wall, one box short
        const ScreenBox caption = captionBox();
        EXPECT_GE((caption.max.y - caption.min.y) * cssPerPixel, 10) << "CSS px a line of the caption";
        EXPECT_GT(Count(caption, blockedInk), 50) << "\"NEED " << taken + 1 << "\" over the wall";

        standAt(4, taken + 1);  // a box more: the stack passes
        const Vec3 count = MainCamera().WorldToScreenPoint(top->Position());
        EXPECT_EQ(Count(captionBox(), blockedInk), 0) << "no caption over a wall the stack passes";
        EXPECT_GT(Count(Around({count.x, count.y}, 8), clearInk), 10) << "the count in the clear colour";
        EXPECT_EQ(Count(Around({count.x, count.y}, 8), blockedInk), 0);
    }
}

TEST_F(RaceFrames, TheEdgeMarkerIsDrawnWithATallStackAndGoneWithAShortOne) {
    OpenFramed(2, 2);
    StartRace();
    game::EventManager::OnMovePlayer.Raise();
    auto marked = [](Pixel p) { return p.b > 200 && p.r < 110 && p.g > 80 && p.g < 150; };  // the player's blue
    const int framed = ContentLevel(2).framedStack;
    for (const int boxes : {framed + 8, 3}) {
        SCOPED_TRACE(std::to_string(boxes) + " boxes");
        auto& stack = game::StackManager::Instance()->boxList;
        while (static_cast<int>(stack.size()) > boxes) game::InputManager::Instance()->SetCurrentKey("BACK");
        while (static_cast<int>(stack.size()) < boxes) game::InputManager::Instance()->SetCurrentKey("P");
        StepSeconds(0.5);
        Draw();
        const float edge = BoxOf("PlayerMarker").min.y;  // the band's top; the marker hangs below it
        const float x = MainCamera().WorldToScreenPoint(levelScene().playerRunner->Position()).x;
        const int blue = Count({{x - 35, edge - 80}, {x + 35, edge - 2}}, marked);
        if (boxes > framed) {
            EXPECT_GT(blue, 600) << "the arrow and the count's pill";
        } else {
            EXPECT_LT(blue, 60);
        }
    }
}

// The phone the game is made for: the HUD's panels hide the track behind them, the pause button takes a
// finger, and the cheer stands between the dots, with every dot still drawn whole.
TEST_F(RaceFrames, OnA390By844PhoneTheHudIsOpaqueThePauseButtonTakesAFingerAndTheCheerIsClearOfTheDots) {
    OpenFramed(12, 12, 390, 844);
    StartRace();
    game::EventManager::OnCheeringText.Raise();
    Step();
    Draw();
    const float cssPerPixel = 390.0f / static_cast<float>(width_);  // the page's CSS pixels
    for (const char* name : {"LevelPanel", "ScorePanel"}) {
        SCOPED_TRACE(name);
        const ScreenBox b = BoxOf(name);
        // The panel's rim beside its content: one flat colour where the track would show through.
        const float inset = (b.max.y - b.min.y) * 0.2f;
        const ScreenBox rim{{b.min.x + inset, b.min.y + inset * 0.5f}, {b.max.x - inset, b.min.y + inset}};
        const Pixel first = At(rim.min);
        const int area = int((rim.max.x - rim.min.x) * (rim.max.y - rim.min.y));
        const int same = Count(rim, [&](Pixel p) {
            return std::abs(p.r - first.r) <= 3 && std::abs(p.g - first.g) <= 3 && std::abs(p.b - first.b) <= 3;
        });
        EXPECT_GE(same, area * 95 / 100) << "track pixels inside the panel";
    }
    const ScreenBox pause = BoxOf("PauseButton");
    EXPECT_GE((pause.max.x - pause.min.x) * cssPerPixel, 44) << "CSS px wide";
    EXPECT_GE((pause.max.y - pause.min.y) * cssPerPixel, 44) << "CSS px tall";

    const ScreenBox cheer = BoxOf("CheeringText");
    for (const game::PadDot& d : Dots()) {
        const bool apart = cheer.max.x < d.screen.x - d.halfSize.x || cheer.min.x > d.screen.x + d.halfSize.x ||
                           cheer.max.y < d.screen.y - d.halfSize.y || cheer.min.y > d.screen.y + d.halfSize.y;
        EXPECT_TRUE(apart) << "the cheer over the dot " << d.letter;
        EXPECT_TRUE(At(BesideLetter(d)).White()) << d.letter << " drawn whole beside the cheer";
    }
}

TEST_F(RaceFrames, TheHintIsDrawnOnlyWhileTheRunnerIsBlockedAtAWall) {
    OpenFramed(2, 2);
    StartRace();
    const game::LevelData level = ContentLevel(2);
    auto yellow = [](Pixel p) { return p.r > 240 && p.g > 200 && p.g < 232 && p.b < 90; };  // the hint's letters
    auto& controller = *levelScene().playerRunner->GetComponent<game::CharacterController>();
    Spell(level.words.substr(0, level.words.find(',')));
    auto blocked = [&] {
        const auto hit = game::runner::LookAhead(*levelScene().playerRunner);
        return controller.currentState == game::CharacterController::State::IDLE && hit &&
               hit->collider->gameObject().CompareTag("OBSTACLE");
    };
    int surfingFrames = 0;
    for (int i = 0; i < 6000 && !blocked(); ++i) {
        Step();
        if (i % 30 == 0 && controller.currentState == game::CharacterController::State::MOVING) {
            Draw();
            ++surfingFrames;
            EXPECT_EQ(Count(BoxOf("IdleHint"), yellow), 0) << "no hint while the runner surfs, frame " << i;
        }
    }
    ASSERT_TRUE(blocked());
    EXPECT_GT(surfingFrames, 0);
    StepSeconds(game::IdleHint::kBlockedSeconds + 0.3);
    Draw();
    EXPECT_GT(Count(BoxOf("IdleHint"), yellow), 200) << "\"SPELL A WORD\" at the blocked wall";
}

TEST_F(RaceFrames, TheRibbonMarkersMoveWithTheRunners) {
    OpenFramed(2, 2);
    StartRace();
    const game::LevelData level = ContentLevel(2);
    auto markerX = [&](const char* name) {
        const ScreenBox b = BoxOf(name);
        const Pixel p = At((b.min + b.max) * 0.5f + Vec2{0, (b.max.y - b.min.y) * 0.3f});
        EXPECT_GT(std::max(p.r, p.b), 200) << name << " drawn in its runner's colour";
        return (b.min.x + b.max.x) * 0.5f;
    };
    Draw();
    const float player0 = markerX("PlayerMarker"), ai0 = markerX("AIMarker");
    const ScreenBox bar = BoxOf("RaceRibbon");
    levelScene().playerRunner->SetPosition({level.player.x, 0.5f, level.player.finish * 0.75f});
    levelScene().aiRunner->SetPosition({level.ai.x, 0.5f, level.ai.finish * 0.25f});
    Step();
    Draw();
    EXPECT_NEAR(markerX("PlayerMarker") - player0, (bar.max.x - bar.min.x) * 0.75f, 2);
    EXPECT_NEAR(markerX("AIMarker") - ai0, (bar.max.x - bar.min.x) * 0.25f, 2);
}

TEST_F(RaceFrames, TheGuideHandShowsOnTheFirstLevelUntilTheFirstWord) {
    OpenFramed(1, 1);
    StartRace();
    engine::GameObject& hand = Find("GuideHand");
    for (int i = 0; i < 180 && !hand.activeInHierarchy(); ++i) Step();
    ASSERT_TRUE(hand.activeInHierarchy());
    Draw();
    const ScreenBox palm = BoxOf("Palm");
    auto skin = [](Pixel p) { return p.r > 230 && p.g > 190 && p.g < 235 && p.b > 150 && p.b < 205; };
    EXPECT_GT(Count(palm, skin), 100) << "the hand over the pad";
    const Vec2 track{width_ * 0.5f, height_ * 0.75f};
    runtime().pointer().Queue({engine::PointerInput::Kind::Down, kFinger, track});
    Step();
    Draw();
    EXPECT_EQ(Count(palm, skin), 0) << "hidden while the player's finger is down";
    runtime().pointer().Queue({engine::PointerInput::Kind::Up, kFinger, track});
    Step();
    Spell("CAT");
    Step();
    Draw();
    EXPECT_EQ(Count(palm, skin), 0) << "gone with the first word";
}

// The guide's trail is drawn over the pad as a finger's line, between the dots it has passed.
TEST_F(RaceFrames, TheGuideDrawsItsTrailBetweenTheDotsItPassed) {
    OpenFramed(1, 1, 390, 844);
    StartRace();
    const auto& trail = *Find("GuideTrail").GetComponent<engine::LineRenderer>();
    // Well on its way from the first dot towards the second.
    auto drawnFar = [&] {
        const auto& p = trail.positions;
        return Find("GuideHand").activeInHierarchy() && p.size() >= 2 &&
               std::hypot(p[1].x - p[0].x, p[1].y - p[0].y) > 60;
    };
    for (int i = 0; i < 360 && !drawnFar(); ++i) Step();
    ASSERT_TRUE(drawnFar());
    Draw();
    const Vec3 a = trail.positions[0], b = trail.positions[1];
    const Vec2 between{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    auto line = [](Pixel p) { return p.g > 170 && p.b > 170 && p.r < 160; };  // the player's line colour, see-through
    EXPECT_GT(Count(Around(between, 4), line), 30) << "the trail between its first points";
}

// The lesson caption stands in the free band, between the HUD's ribbon marker and the word panel,
// clear of both, on the phone sizes the game is played on.
TEST_F(RaceFrames, TheRunnerWaitsCaptionIsDrawnInTheFreeBandOnPhoneScreens) {
    const struct { int width, height; } sizes[] = {{390, 844}, {360, 640}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        OpenFramed(1, 2, size.width, size.height);
        StartRace();
        Find("WaitCaption").SetActive(true);  // as the first wait for words shows it
        Draw();
        const ScreenBox caption = BoxOf("WaitCaption");
        EXPECT_LT(caption.max.y, BoxOf("PlayerMarker").min.y) << "below the ribbon's marker";
        EXPECT_GT(caption.min.y, BoxOf("currentwordBG").max.y) << "above the word panel";
        EXPECT_GT(Count(caption, [](Pixel p) { return p.White(); }), 400) << "its words";
        const float cssPerPixel = static_cast<float>(size.width) / static_cast<float>(width_);
        EXPECT_LE((caption.max.x - caption.min.x) * cssPerPixel, size.width) << "inside the screen";
    }
}

TEST_F(RaceFrames, ThePadIsDimmedWhileAWordIsCommitted) {
    OpenFramed(1, 2);
    StartRace();
    const std::vector<game::PadDot> dots = Dots();
    const game::PadDot& untouched = dots[3];  // "S", not in the word
    Draw();
    const int idle = At(BesideLetter(untouched)).Light();
    const auto steps = game::SpellGesture(dots, "CAT", 0.15);
    ASSERT_TRUE(steps);
    Play(*steps);
    ASSERT_TRUE(Words().isCheckingWord);
    Draw();
    EXPECT_LT(At(BesideLetter(untouched)).Light(), idle * 0.7) << "dimmed during the check";
    StepSeconds(0.6);  // the verdict is over, the boxes are coming
    ASSERT_TRUE(Words().isCheckingWord);
    Draw();
    EXPECT_LT(At(BesideLetter(untouched)).Light(), idle * 0.7) << "dimmed during the commit";
    while (Words().isCheckingWord) Step();
    Draw();
    EXPECT_NEAR(At(BesideLetter(untouched)).Light(), idle, 6) << "bright again when letters count";
}

// PLANE drawn 1 s after PLANET's lift goes down while PLANET's boxes are still coming: the pad takes
// none of it, and it stays dimmed under that finger after the commit, until the finger lifts.
TEST_F(RaceFrames, AWordBegunWhileThePadIsBusyTakesNothingAndThePadStaysDimmedUnderIt) {
    OpenFramed(9, 9);
    StartRace();
    const std::vector<game::PadDot> dots = Dots();
    const auto untouched =
        std::find_if(dots.begin(), dots.end(), [](const game::PadDot& d) { return d.letter == "T"; });
    ASSERT_NE(untouched, dots.end());
    Draw();
    const int idle = At(BesideLetter(*untouched)).Light();
    Spell("PLANET");
    StepSeconds(1.0 - kDt);  // the next press lands in the frame 1 s after the lift
    auto plane = game::SpellGesture(dots, "PLANE", 0.15);
    ASSERT_TRUE(plane);
    const game::PointerStep lift = plane->back();
    plane->pop_back();
    Play(*plane);
    ASSERT_TRUE(Words().TakesLetters()) << "PLANET is committed";
    EXPECT_EQ(Words().currentWord, "");
    Draw();
    EXPECT_LT(At(BesideLetter(*untouched)).Light(), idle * 0.7) << "dimmed under the finger";
    runtime().pointer().Queue({engine::PointerInput::Kind::Up, kFinger, lift.screen});
    Step(2);
    Draw();
    EXPECT_NEAR(At(BesideLetter(*untouched)).Light(), idle, 6) << "bright once it lifts";
    EXPECT_EQ(Words().typedWords, std::vector<std::string>{"PLANET"});
    EXPECT_FALSE(Words().isCheckingWord) << "no verdict for what it slid over";
}

TEST(AvatarFigure, TheFramingKnowsTheDrawnFiguresHeight) {
    EXPECT_EQ(game::kAvatarFigureHeight, frontend::kFigureHeight);
}

TEST_F(RaceFrames, TheAvatarOnTheTallestStackIsDrawnBelowTheRibbon) {
    OpenFramed(1, 2);
    StartRace();
    Spell("CAST");
    StepSeconds(1.3);
    Spell("CATS");  // eight boxes: the level's tallest (its wall's four and a four-letter word)
    StepSeconds(1.5);
    const int tallest = game::TallestStack(ContentLevel(1));
    ASSERT_EQ(tallest, 8);
    Draw();
    engine::GameObject& avatar = Find("PlayerAvatar");
    ASSERT_NEAR(avatar.Position().y - levelScene().playerRunner->Position().y + 0.5f, tallest + 0.1f, 0.2f)
        << "on the stack";
    const Vec3 head = MainCamera().WorldToScreenPoint(avatar.Position() + Vec3{0, 1.3f, 0});
    const Vec3 feet = MainCamera().WorldToScreenPoint(avatar.Position());
    EXPECT_LT(head.y, BoxOf("PlayerMarker").min.y);
    EXPECT_GT(feet.y, BoxOf("lettersBG").max.y);
    auto body = [](Pixel p) { return p.b > 170 && p.r < 110 && p.g < 150; };
    EXPECT_GT(Count(Around({(head.x + feet.x) * 0.5f, (head.y + feet.y) * 0.5f}, 10), body), 10)
        << "the avatar drawn there";
}

}  // namespace

// The reason beside the cross, read from the drawn frame on two phones: its pixels are those the caption
// "ALREADY USED" draws there, not those of the other reason or of an empty caption, they hold ink in the
// refusal's colour, its capitals are those of a 16 CSS px font or larger, and all of it lies inside the
// word panel, with the refused word still shown above it.
TEST_F(RaceFrames, ASecondCatReadsAlreadyUsedInsideTheWordPanel) {
    for (const auto& [width, height] : {std::pair{390, 844}, std::pair{360, 640}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        OpenFramed(1, 2, width, height);
        if (HasFatalFailure() || IsSkipped()) return;
        StartRace();
        Spell("CAT");
        while (Words().isCheckingWord) Step();
        Spell("CAT");
        ASSERT_TRUE(Words().isCheckingWord) << "the verdict is showing";
        const ScreenBox box = BoxOf("verdictReason"), panel = BoxOf("currentwordBG");
        const auto region = [&] {
            std::vector<int> out;
            for (int y = std::max(0, int(box.min.y)); y < std::min(height_, int(box.max.y)); ++y)
                for (int x = std::max(0, int(box.min.x)); x < std::min(width_, int(box.max.x)); ++x) {
                    const Pixel p = At({float(x), float(y)});
                    out.push_back(p.r << 16 | p.g << 8 | p.b);
                }
            return out;
        };
        Draw();
        const std::vector<int> drawn = region();
        const auto red = [](const Pixel& p) { return p.r > 180 && p.g < 90 && p.b < 90; };
        EXPECT_GT(Count(box, red), 40) << "red ink beside the cross";
        EXPECT_GE(box.min.x, panel.min.x);
        EXPECT_LE(box.max.x, panel.max.x);
        EXPECT_GE(box.min.y, panel.min.y);
        EXPECT_LE(box.max.y, panel.max.y);
        // The ink's rows: a capital of a 16 px font is 0.72 of it tall.
        int low = height_, high = 0;
        for (int y = int(box.min.y); y < int(box.max.y); ++y)
            for (int x = int(box.min.x); x < int(box.max.x); ++x)
                if (red(At({float(x), float(y)}))) low = std::min(low, y), high = std::max(high, y);
        const float cssPerPixel = float(width) / float(width_);
        EXPECT_GE(float(high - low + 1) * cssPerPixel, 0.72f * 16) << "CSS px of a capital";
        EXPECT_GT(Count(BoxOf("currentwordtext"), [&](const Pixel& p) { return red(p) && p.Light() > 0; }), 40)
            << "the word above it";

        engine::Text& caption = *Words().verdictReason;
        const std::string shown = caption.text;
        std::vector<std::string> reads;
        for (const char* candidate :
             {game::PlayerController::kAlreadyUsed, game::PlayerController::kNotInThisLevel, ""}) {
            caption.text = candidate;
            Draw();
            if (region() == drawn) reads.push_back(candidate);
        }
        caption.text = shown;
        EXPECT_EQ(reads, std::vector<std::string>{"ALREADY USED"});
    }
}

// The verdict's faces are drawn, not typed: two eyes and a mouth of dark ink on the picture's disc,
// with the mouth's ends above its middle on the accepted word's face and below it on the refused one's.
TEST_F(RaceFrames, TheVerdictFacesAreDrawnSmilingAndFrowning) {
    for (const auto& [width, height] : {std::pair{390, 844}, std::pair{360, 640}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        OpenFramed(1, 2, width, height);
        if (HasFatalFailure() || IsSkipped()) return;
        StartRace();
        for (const auto& [name, smiling] : {std::pair{"winEmoji1", true}, std::pair{"loseEmoji1", false}}) {
            SCOPED_TRACE(name);
            engine::GameObject& face = Find(name);
            EXPECT_EQ(face.GetComponentInChildren<engine::Text>(true), nullptr) << "a face typed as text";
            face.SetActive(true);
            Draw();
            face.SetActive(false);
            const ScreenBox b = BoxOf(name);
            const float size = b.max.x - b.min.x;
            const Vec2 centre = (b.min + b.max) * 0.5f;
            const auto ink = [](Pixel p) { return p.Light() < 150; };
            const auto inkAt = [&](Vec2 at, float r) { return Count(Around(centre + at * size, r * size), ink); };
            EXPECT_EQ(inkAt({0, 0.38f}, 0.04f), 0) << "the disc's brow is bare";
            for (const float side : {-1.0f, 1.0f}) EXPECT_GT(inkAt({0.18f * side, 0.13f}, 0.05f), 4) << "an eye";
            // The mouth's height in its middle and at its ends: the mean row of its ink in each third.
            const auto mouthRow = [&](float from, float to) {
                float sum = 0;
                int n = 0;
                for (float y = -0.42f; y < -0.1f; y += 1 / size)
                    for (float x = from; x < to; x += 1 / size)
                        if (ink(At(centre + Vec2{x, y} * size))) {
                            sum += y;
                            ++n;
                        }
                return n ? sum / float(n) : 0.0f;
            };
            const float middle = mouthRow(-0.08f, 0.08f),
                        ends = 0.5f * (mouthRow(-0.3f, -0.18f) + mouthRow(0.18f, 0.3f));
            EXPECT_LT(middle, -0.15f) << "a mouth under the eyes";
            if (smiling)
                EXPECT_GT(ends, middle + 0.02f) << "a smile's ends rise";
            else
                EXPECT_LT(ends, middle - 0.02f) << "a frown's ends fall";
        }
    }
}

// After the finish line, on two phones: the caption names the ramp's word over its keys, and a right key
// lands where the player sees it, a box on the ramp's row in the level-end view, met with the happy
// face and a cheering word as an accepted word is.
TEST_F(RaceFrames, AtTheLevelEndARightKeyPutsABoxInViewAndIsCheered) {
    for (const auto& [width, height] : {std::pair{390, 844}, std::pair{360, 640}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        OpenFramed(1, 2, width, height);
        if (HasFatalFailure() || IsSkipped()) return;
        StartRace();
        game::EventManager::OnLevelEnd.Raise();
        StepSeconds(4);  // the level-end view has settled
        Draw();
        EXPECT_GT(Count(BoxOf("RampCaption"), [](Pixel p) { return p.White(); }), 150) << "SPELL YES";
        engine::GameObject* first = nullptr;
        for (const auto& o : scene().objects())
            if (o->name == "Placeholder" && !first) first = o.get();
        ASSERT_NE(first, nullptr);
        const Vec3 at = MainCamera().WorldToScreenPoint(first->Position());
        const auto box = [](Pixel p) {
            return p.r > 200 && p.g > 130 && p.g < 210 && p.b < 110;
        };  // a new box's orange
        const int before = Count(Around({at.x, at.y}, 5), box);
        const ScreenBox key = BoxOf("RampKey0_Y");
        Tap((key.min + key.max) * 0.5f);
        Draw();
        EXPECT_EQ(before, 0) << "no box there yet";
        EXPECT_GT(Count(Around({at.x, at.y}, 5), box), 40) << "the box on the ramp's first place";
        const auto green = [](Pixel p) { return p.g > 170 && p.r < 120 && p.b < 120; };
        EXPECT_GT(Count(BoxOf("RampFace"), green), 300) << "the happy face";
        EXPECT_GT(Count(BoxOf("CheeringText"), [](Pixel p) { return p.r > 200 && p.g > 170 && p.b < 110; }), 40)
            << "the cheer";
    }
}

// Against a ghost the ribbon's rival marker reads "GHOST": on a 390 × 844 phone its name is drawn whole
// inside the marker and stands out from the marker's colour by WCAG's 4.5:1 for text.
TEST_F(RaceFrames, TheGhostsNameOnTheRibbonStandsOutFromItsMarker) {
    OpenFramed(1, 2, 390, 844);
    if (HasFatalFailure() || IsSkipped()) return;
    auto race = std::make_shared<game::GhostRace>();
    race->frames.resize(10);
    game::AddGhostRival(scene(), levelScene(), ContentLevel(1).ai.x, race, {});
    StartRace();
    Draw();
    const ScreenBox marker = BoxOf("AIMarker");
    const auto rgb = [](Pixel p) { return game::testing::Rgb{p.r / 255.0, p.g / 255.0, p.b / 255.0}; };
    // The marker's own colour at its rim, beside the name; the name's ink its lightest pixels.
    const Pixel disc = At({marker.min.x + 3, (marker.min.y + marker.max.y) * 0.5f});
    Pixel ink = disc;
    int left = width_, right = 0;
    for (int y = int(marker.min.y); y < int(marker.max.y); ++y)
        for (int x = int(marker.min.x); x < int(marker.max.x); ++x) {
            const Pixel p = At({float(x), float(y)});
            if (p.Light() > ink.Light()) ink = p;
            if (p.White()) left = std::min(left, x), right = std::max(right, x);
        }
    EXPECT_GE(game::testing::Contrast(rgb(ink), rgb(disc)), 4.5)
        << "ink " << ink.r << " " << ink.g << " " << ink.b << " on " << disc.r << " " << disc.g << " " << disc.b;
    EXPECT_GT(float(right - left), (marker.max.x - marker.min.x) * 0.5f) << "the name's width";
    EXPECT_GT(left, int(marker.min.x)) << "inside the marker";
    EXPECT_LT(right, int(marker.max.x));
}
