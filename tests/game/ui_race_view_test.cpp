// What the race shows a player on the content levels: the ribbon, the level number, the guide on
// the first level, the idle hint, the pad's busy shade, the cheers, the wall counts, the ramp letters
// and a layout that holds on any screen.
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/ai/CharacterControllerAI.h"
#include "game/camera/FollowPlayer.h"
#include "game/core/EventManager.h"
#include "game/core/InputManager.h"
#include "game/input/InputController.h"
#include "game/runner/CharacterController.h"
#include "game/runner/RunnerMotion.h"
#include "game/runner/StackManager.h"
#include "game/runner/WallNeeds.h"
#include "game/track/Obstacle.h"
#include "game/ui/EdgeMarker.h"
#include "game/ui/FirstWordGuide.h"
#include "game/ui/IdleHint.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/RaceLog.h"
#include "game/ui/RaceRibbon.h"
#include "game/ui/TurnPhoneNotice.h"
#include "game/ui/WaitCaption.h"
#include "support/race_view.h"

#include <string>
#include <vector>

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using game::testing::RaceViewTest;

namespace {

class RaceView : public RaceViewTest {
protected:
    [[nodiscard]] float MarkerShare(const std::string& name) const {
        // The ribbon places a marker through its horizontal anchor, so the anchor is the share of
        // the way itself: 0 at the start, 1 at the finish.
        return Find(name).GetComponent<engine::RectTransform>()->anchorMin.x;
    }
    [[nodiscard]] int Alive(const std::string& name) const {
        // Leaves out objects marked for destruction, which may still be in the scene's list.
        int n = 0;
        for (const auto& o : scene().objects())
            if (o->name == name && !o->IsDestroyPending()) ++n;
        return n;
    }
    [[nodiscard]] bool HandShown() const { return Find("GuideHand").activeInHierarchy(); }
    /// Whether the player's runner stands still before a wall, within its ray's reach.
    [[nodiscard]] bool Blocked() const {
        const auto& controller = *levelScene().playerRunner->GetComponent<game::CharacterController>();
        const auto hit = game::runner::LookAhead(*levelScene().playerRunner);
        return controller.currentState == game::CharacterController::State::IDLE && hit &&
               hit->collider->gameObject().CompareTag("OBSTACLE");
    }
    /// Whether the guide hand shows in any frame of the next `seconds`.
    bool HandShowsWithin(double seconds) {
        // Returns at the first frame that shows the hand, so a true result uses up less than the
        // given time, while false means the whole span was stepped. The cast drops a fraction of a
        // frame.
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            Step();
            if (HandShown()) return true;
        }
        return false;
    }
};

TEST_F(RaceView, TheRibbonMarkersShowEachRunnersShareOfTheWay) {
    OpenContent(3, 3);
    const game::LevelData level = ContentLevel(3);
    EXPECT_FLOAT_EQ(MarkerShare("PlayerMarker"), 0);
    EXPECT_FLOAT_EQ(MarkerShare("AIMarker"), 0);
    const struct {
        float playerZ, aiZ;
    } cases[] = {{level.player.finish * 0.5f, level.ai.finish * 0.25f},
                 {level.player.finish * 0.95f, level.ai.finish * 0.6f}};
    for (const auto& c : cases) {
        levelScene().playerRunner->SetPosition({level.player.x, 0.5f, c.playerZ});
        levelScene().aiRunner->SetPosition({level.ai.x, 0.5f, c.aiZ});
        Step();
        EXPECT_NEAR(MarkerShare("PlayerMarker"), std::clamp(c.playerZ / level.player.finish, 0.0f, 1.0f), 1e-4f);
        EXPECT_NEAR(MarkerShare("AIMarker"), std::clamp(c.aiZ / level.ai.finish, 0.0f, 1.0f), 1e-4f);
    }
    EXPECT_EQ(Alive("WallTick"), static_cast<int>(level.player.obstacles.size()));
}

// Needs no scene, as Share is a plain calculation. Halfway is 5 of 10, or (12 - 2) / (22 - 2) =
// 0.5 when the start is not zero. Positions before the start or past the finish are held at 0 and
// 1. A track of no length, where start and finish are both 5, gives 1 instead of dividing by zero.
TEST(RaceRibbonShare, RunsFromZeroAtTheStartToOneAtTheFinish) {
    const struct {
        float z, start, finish, share;
    } cases[] = {{5, 0, 10, 0.5f}, {-2, 0, 10, 0}, {15, 0, 10, 1}, {12, 2, 22, 0.5f}, {3, 5, 5, 1}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(game::RaceRibbon::Share(c.z, c.start, c.finish), c.share) << c.z;
}

TEST_F(RaceView, TheHudShowsTheStoredLevelNumber) {
    // Level 4 is opened both times. With 15 stored the HUD must read "LEVEL 15", so the number
    // comes from the store and not from the level that is loaded.
    for (const int stored : {4, 15}) {
        OpenContent(4, stored);
        EXPECT_EQ(Find("LevelText").GetComponent<engine::Text>()->text, "LEVEL " + std::to_string(stored));
    }
}

TEST_F(RaceView, TheGuideHandTracesUntilTheFirstAcceptedWordOnTheFirstLevelOnly) {
    OpenContent(1, 1);
    EXPECT_FALSE(HandShowsWithin(2)) << "not over the menu";
    StartRace();
    EXPECT_TRUE(HandShowsWithin(2));
    Spell("TAC");  // not a word: the guide stays
    StepSeconds(1);
    EXPECT_TRUE(HandShowsWithin(3));
    StepSeconds(3);
    Spell("CAT");
    ASSERT_EQ(Words().typedWords, std::vector<std::string>{"CAT"});
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(HandShowsWithin(4)) << "gone for good after the first word";

    OpenContent(1, 13);  // a replay past the last level opens Level1 with another stored number
    StartRace();
    EXPECT_FALSE(HandShowsWithin(3));
    OpenContent(2, 1);  // opened directly with a fresh store
    StartRace();
    EXPECT_FALSE(HandShowsWithin(3)) << "only the first level has the guide";

    game::LevelData listed = ContentLevel(1);
    listed.words = ",QQ," + listed.words;  // the hand traces the first word the pad spells
    OpenAs(listed, 1);
    StartRace();
    EXPECT_TRUE(HandShowsWithin(2));
}

// The hint says what to do exactly when spelling is the only way on: never before the first word,
// never while the runner surfs, only once it has stood blocked at a wall; a finger down hides it.
TEST_F(RaceView, TheHintShowsOnlyWhileTheRunnerIsBlockedAtAWall) {
    OpenContent(2, 2);
    GameObject& hint = Find("IdleHint");
    const game::LevelData level = ContentLevel(2);
    StartRace();
    StepSeconds(3 * game::IdleHint::kBlockedSeconds);
    EXPECT_FALSE(hint.activeSelf()) << "waiting for the first word is not blocked";
    Spell(level.words.substr(0, level.words.find(',')));
    auto& controller = *levelScene().playerRunner->GetComponent<game::CharacterController>();
    bool surfed = false;
    for (int i = 0; i < 6000 && !Blocked(); ++i) {
        surfed |= controller.currentState == game::CharacterController::State::MOVING;
        EXPECT_FALSE(hint.activeSelf()) << "frame " << i << " of the ride";
        Step();
    }
    ASSERT_TRUE(Blocked()) << "the first word alone carries the runner past every wall";
    EXPECT_TRUE(surfed);
    GameObject& wall = game::runner::LookAhead(*levelScene().playerRunner)->collider->gameObject();
    GameObject* count = nullptr;
    for (GameObject* child : wall.children())
        if (child->name == "TopCount") count = child;
    ASSERT_NE(count, nullptr);
    StepSeconds(game::IdleHint::kBlockedSeconds - 0.1);
    EXPECT_FALSE(hint.activeSelf()) << "a moment's wait first";
    StepSeconds(0.3);
    EXPECT_TRUE(hint.activeSelf());
    EXPECT_EQ(hint.GetComponent<engine::Text>()->text,
              "SPELL A WORD: NEED " + std::to_string(game::runner::BoxesTaken(wall) + 1));
    StepSeconds(0.2);
    EXPECT_GT(count->localScale().x, 1.01f) << "the wall's count pulses with it";
    const float s0 = hint.localScale().x;
    StepSeconds(0.1);
    EXPECT_NE(hint.localScale().x, s0) << "it pulses";
    const game::PadDot dot = Dots().front();
    runtime().pointer().Queue({engine::PointerInput::Kind::Down, kFinger, dot.screen});
    Step();
    EXPECT_FALSE(hint.activeSelf()) << "gone the moment a finger is down";
    EXPECT_FLOAT_EQ(count->localScale().x, 1) << "the count back to its size";
    StepSeconds(game::IdleHint::kBlockedSeconds + 0.5);
    EXPECT_FALSE(hint.activeSelf()) << "not while the finger stays down";
}

// A frame in which nothing moves asks nothing again: once the camera has come to rest behind the
// runner blocked at a wall, the hint pulses and the edge marker keeps its count of race frames
// without a ray or a projection; the runner's slightest move brings exactly one of each (the hint's
// look ahead, the head on screen).
TEST_F(RaceView, AnIdleRaceFrameCastsNoRayAndProjectsNothing) {
    OpenContent(2, 2);
    StartRace();
    Spell(ContentLevel(2).words.substr(0, ContentLevel(2).words.find(',')));
    for (int i = 0; i < 6000 && !Blocked(); ++i) Step();
    ASSERT_TRUE(Blocked());
    levelScene().aiRunner->GetComponent<game::CharacterControllerAI>()->SetEnabled(false);  // it stands too
    StepSeconds(5);  // the camera's easing closes its gap to the last bit
    ASSERT_TRUE(Find("IdleHint").activeSelf());
    const auto& edge = *scene().FindFirstActive<game::EdgeMarker>();
    ASSERT_TRUE(edge.Racing());
    const engine::PhysicsWorld& physics = scene().physics();
    const uint64_t rays = physics.raycastCount(), projections = MainCamera().projectionCount();
    const int64_t frames = edge.raceFrames();
    StepSeconds(0.5);
    EXPECT_EQ(physics.raycastCount(), rays);
    EXPECT_EQ(MainCamera().projectionCount(), projections);
    EXPECT_EQ(edge.raceFrames(), frames + 30) << "every frame counted";
    EXPECT_TRUE(Find("IdleHint").activeSelf());

    GameObject& runner = *levelScene().playerRunner;
    runner.SetPosition(runner.Position() + Vec3{0.01f, 0, 0});
    Step();
    EXPECT_EQ(physics.raycastCount(), rays + 1);
    EXPECT_EQ(MainCamera().projectionCount(), projections + 1);
    EXPECT_TRUE(Find("IdleHint").activeSelf()) << "still before the same wall";
}

// The camera is placed for the stacks players build; a taller one lifts the head out of the free band
// and the marker at the band's top edge takes over, counting the boxes, until the stack is short again.
TEST_F(RaceView, TheEdgeMarkerShowsTheStackOnlyWhileTheHeadIsOutOfTheBand) {
    OpenContent(2, 2);
    StartRace();
    const int framed = ContentLevel(2).framedStack;
    ASSERT_GT(framed, 0);
    GameObject& marker = Find("EdgeMarker");
    const auto& edge = *scene().FindFirstActive<game::EdgeMarker>();
    game::EventManager::OnMovePlayer.Raise();  // the race is on from the first word
    const struct {
        int boxes;
        bool shown;
    } cases[] = {{2, false}, {framed, false}, {framed + 8, true}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.boxes) + " boxes");
        auto& stack = game::StackManager::Instance()->boxList;
        while (static_cast<int>(stack.size()) > c.boxes) game::InputManager::Instance()->SetCurrentKey("BACK");
        while (static_cast<int>(stack.size()) < c.boxes) game::InputManager::Instance()->SetCurrentKey("P");
        StepSeconds(0.5);  // the avatar's lift is over
        EXPECT_EQ(marker.activeSelf(), c.shown);
        EXPECT_EQ(edge.HeadInBand(), !c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(Find("EdgeCountText").GetComponent<engine::Text>()->text, std::to_string(c.boxes));
        EXPECT_NEAR(marker.Position().y, BoxOf("PlayerMarker").min.y, 0.5f) << "on the band's top edge";
        EXPECT_NEAR(marker.Position().x, MainCamera().WorldToScreenPoint(levelScene().playerRunner->Position()).x, 30)
            << "above the runner's lane";
    }
}

// A phone held sideways gets the notice over the whole screen, not only the portrait column, and no
// press reaches the race under it.
TEST_F(RaceView, TheTurnYourPhoneNoticeCoversTheScreenAndTakesEveryPress) {
    OpenContent(1, 2, 844, 390);
    StartRace();
    game::TurnPhoneNotice* notice = game::TurnPhoneNotice::Find();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->Shown());
    notice->Show(true);
    Step();
    const ScreenBox b = BoxOf("TurnPhoneNotice");
    EXPECT_LE(b.min.y, 0);
    EXPECT_GE(b.max.y, 390);
    engine::Vec3 c[4];
    const auto& backdrop = *Find("TurnPhoneNotice").children().front()->GetComponent<engine::RectTransform>();
    backdrop.GetWorldCorners(c);
    EXPECT_LE(std::min(c[0].x, c[2].x), 0) << "past the column's left";
    EXPECT_GE(std::max(c[0].x, c[2].x), 844) << "and its right";
    EXPECT_EQ(Find("TurnPhoneCaption").GetComponent<engine::Text>()->text, "TURN YOUR PHONE");
    int letters = 0;
    game::EventManager::SetRaiseObserver(
        [&](const char* event, const std::string&) { letters += std::string(event) == "OnNewLetter"; });
    Spell(ContentLevel(1).words.substr(0, ContentLevel(1).words.find(',')));
    game::EventManager::SetRaiseObserver({});
    EXPECT_EQ(letters, 0) << "the pad under the notice takes no letter";
    EXPECT_TRUE(runtime().paused()) << "the race waits";
    notice->Show(false);
    EXPECT_FALSE(notice->Shown());
    EXPECT_FALSE(runtime().paused()) << "nothing else held the clock";
    game::PauseMenu::Find()->Pause();  // as the window does when the phone turns during the race
    notice->Show(true);
    notice->Show(false);
    EXPECT_TRUE(runtime().paused()) << "the pause overlay still holds the race";
}

// The guide draws the way its fingertip has come over the pad, a finger's line from the first
// letter's dot through each dot it has reached to the fingertip, shown and hidden with the hand.
TEST_F(RaceView, TheGuideDrawsItsTrailFromTheFirstDotToTheFingertip) {
    OpenContent(1, 1);
    StartRace();
    const auto& guide = *Find("GuideHand").parent()->GetComponent<game::FirstWordGuide>();
    const auto& trail = *Find("GuideTrail").GetComponent<engine::LineRenderer>();
    const std::vector<game::PadDot> dots = Dots();
    auto dotOf = [&](char letter) {
        for (const game::PadDot& d : dots)
            if (d.letter == std::string(1, letter)) return d;
        ADD_FAILURE() << "no dot " << letter;
        return dots.front();
    };
    const game::PadDot first = dotOf(guide.word[0]), second = dotOf(guide.word[1]);
    auto near = [](Vec3 p, Vec2 q) { return std::abs(p.x - q.x) < 1 && std::abs(p.y - q.y) < 1; };
    bool passedSecond = false;
    for (int i = 0; i < 6 * 60; ++i) {
        Step();
        ASSERT_EQ(trail.gameObject().activeSelf(), HandShown()) << "frame " << i;
        if (!HandShown()) continue;
        ASSERT_FALSE(trail.positions.empty());
        EXPECT_TRUE(near(trail.positions.front(), first.screen)) << "from the first letter's dot, frame " << i;
        const Vec3 tip = Find("GuideHand").Position();
        EXPECT_TRUE(near(trail.positions.back(), {tip.x, tip.y})) << "to the fingertip, frame " << i;
        for (size_t k = 1; k + 1 < trail.positions.size(); ++k) passedSecond |= near(trail.positions[k], second.screen);
    }
    EXPECT_TRUE(passedSecond) << "through the second letter's dot";
    EXPECT_GT(trail.widthMultiplier, first.halfSize.x * 0.2f) << "as wide as a finger's line";
}

// The rule is taught the first time it bites, once per profile: the runner, on its way, stands for
// the player's spelling while the rival runs. Waiting for the first word is not that.
TEST_F(RaceView, TheRunnerWaitsCaptionShowsOnceTheFirstTimeSpellingHoldsTheRunnerWhileTheRivalRuns) {
    auto rivalRuns = [&] {
        const float z = levelScene().aiRunner->Position().z;
        Step();
        return levelScene().aiRunner->Position().z > z;
    };
    for (const bool secondRace : {false, true}) {
        SCOPED_TRACE(secondRace ? "the next race" : "the first race");
        OpenContent(1, 1);
        GameObject& caption = Find("WaitCaption");
        auto& controller = *levelScene().playerRunner->GetComponent<game::CharacterController>();
        StartRace();
        for (int i = 0; i < 8 * 60 && !rivalRuns(); ++i) {}
        StepSeconds(0.5);
        Spell("CAT");  // the first word, while the rival runs
        while (controller.currentState != game::CharacterController::State::MOVING) {
            EXPECT_FALSE(caption.activeSelf()) << "not for the first word";
            Step();
        }
        ASSERT_TRUE(rivalRuns());
        EXPECT_FALSE(caption.activeSelf());
        Spell("ACT");
        EXPECT_EQ(caption.activeSelf(), !secondRace);
        EXPECT_EQ(settings.GetInt("runnerWaitsShown", 0), 1) << "kept beside the settings";
        if (secondRace) continue;
        EXPECT_EQ(Find("WaitText").GetComponent<engine::Text>()->text, "YOUR RUNNER WAITS\nWHILE YOU SPELL");
        StepSeconds(game::WaitCaption::kShowSeconds - 0.5);
        EXPECT_TRUE(caption.activeSelf());
        StepSeconds(0.6);
        EXPECT_FALSE(caption.activeSelf()) << "gone after its time";
    }
}

// A runner that stands blocked at a wall stands for the wall: spelling there is what it needs.
TEST_F(RaceView, SpellingAtAWallTooHighForTheStackDoesNotCountAsWaitingForWords) {
    OpenContent(2, 2);
    const game::LevelData level = ContentLevel(2);
    StartRace();
    Spell(level.words.substr(0, level.words.find(',')));
    auto& controller = *levelScene().playerRunner->GetComponent<game::CharacterController>();
    for (int i = 0; i < 6000; ++i) {
        Step();
        if (controller.currentState == game::CharacterController::State::IDLE &&
            game::runner::WallTooHighAhead(*levelScene().playerRunner, game::StackManager::Instance()->boxList.size()))
            break;
    }
    const auto& log = *Find("IdleHint").parent()->GetComponent<game::RaceLog>();
    const float rivalZ = levelScene().aiRunner->Position().z;
    Spell("POT");
    StepSeconds(0.6);
    EXPECT_GT(levelScene().aiRunner->Position().z, rivalZ) << "the rival ran meanwhile";
    EXPECT_FALSE(Find("WaitCaption").activeSelf());
    EXPECT_EQ(log.Facts(game::StackManager::Instance()->boxList.size()).secondsStoodWhileRivalRan, 0);
}

// The hand reaches in from the lower right so that every part of it stays on the screen over every
// dot it traces, and it makes way the moment the player's own finger is down, wherever that is.
TEST_F(RaceView, TheGuideHandStaysOnTheScreenAndMakesWayForTheFinger) {
    const struct { int width, height; } screens[] = {{540, 960}, {390, 844}};
    for (const auto& size : screens) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        OpenContent(1, 1, size.width, size.height);
        StartRace();
        GameObject& hand = Find("GuideHand");
        int shownFrames = 0;
        for (int i = 0; i < 8 * 60; ++i) {
            Step();
            if (!hand.activeInHierarchy()) continue;
            ++shownFrames;
            for (const GameObject* part : hand.children()) {
                engine::Vec3 c[4];
                part->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
                for (const engine::Vec3& p : c) {
                    ASSERT_GE(p.x, 0) << part->name << " at frame " << i;
                    ASSERT_LE(p.x, size.width) << part->name << " at frame " << i;
                    ASSERT_GE(p.y, 0) << part->name << " at frame " << i;
                    ASSERT_LE(p.y, size.height) << part->name << " at frame " << i;
                }
            }
        }
        EXPECT_GT(shownFrames, 60);

        const Vec2 track{size.width * 0.5f, size.height * 0.75f};  // a finger down above the pad
        while (!hand.activeInHierarchy()) Step();
        runtime().pointer().Queue({engine::PointerInput::Kind::Down, kFinger, track});
        Step();
        EXPECT_FALSE(hand.activeInHierarchy()) << "gone the moment the finger is down";
        EXPECT_FALSE(HandShowsWithin(3)) << "and while it stays down";
        runtime().pointer().Queue({engine::PointerInput::Kind::Up, kFinger, track});
        EXPECT_TRUE(HandShowsWithin(1)) << "back once it lifts";
    }
}

TEST_F(RaceView, ThePadIsShadedExactlyWhileAWordIsCheckedAndCommitted) {
    OpenContent(1, 2);
    StartRace();
    GameObject& shade = Find("BusyShade");
    const auto steps = game::SpellGesture(Dots(), "CAT", 0.15);
    ASSERT_TRUE(steps);
    Play(*steps);
    // Counts the frames in which a word was being checked. Without it the loop could pass with
    // shade and flag both off throughout.
    int frames = 0;
    for (int i = 0; i < 120; ++i) {
        // Both values are read in the same frame, before stepping, so the shade may not lag behind
        // the flag by even one frame, neither when coming on nor when going off.
        EXPECT_EQ(shade.activeSelf(), Words().isCheckingWord) << "frame " << i;
        frames += Words().isCheckingWord;
        Step();
    }
    EXPECT_GT(frames, 0);
}

TEST_F(RaceView, TheCursorDotAndAnEmptyWordPanelAreNotDrawnOnceTheFingerIsUp) {
    OpenContent(1, 2);
    StartRace();
    const std::vector<game::PadDot> dots = Dots();
    const engine::Screen& screen = runtime().screen();
    const Vec2 outside{screen.width * 0.5f, screen.height * 0.75f};
    auto cursor = [&] { return Find("CursorDot").GetComponent<engine::Image>()->color.a; };
    auto backdrop = [&] { return Find("currentwordBG").GetComponent<engine::Image>()->color.a; };
    auto count = [&] { return Find("currentlettersnbrtext").GetComponent<engine::Text>()->color.a; };
    runtime().pointer().Queue({engine::PointerInput::Kind::Down, kFinger, dots[3].screen});  // "S" alone is no word
    Step();
    for (int i = 1; i <= 6; ++i) {
        const Vec2 at = dots[3].screen + (outside - dots[3].screen) * (i / 6.0f);
        runtime().pointer().Queue({engine::PointerInput::Kind::Move, kFinger, at});
        Step();
    }
    EXPECT_EQ(cursor(), 1) << "under the finger while it drags";
    EXPECT_GT(backdrop(), 0);
    runtime().pointer().Queue({engine::PointerInput::Kind::Up, kFinger, outside});
    Step();
    EXPECT_EQ(cursor(), 0) << "not left on the track";
    StepSeconds(1);
    EXPECT_TRUE(Find("currentwordBG").activeSelf()) << "the panel stays shown after a discard";
    EXPECT_EQ(backdrop(), 0) << "but an empty one draws nothing";
    EXPECT_EQ(count(), 0);
}

TEST_F(RaceView, ANewCheerReplacesThePreviousOneAtOnce) {
    OpenContent(2, 2);
    // The raises are one frame apart, far less than a cheer's three seconds. Without replacing,
    // the count would climb to 2 and 3.
    for (int i = 0; i < 3; ++i) {
        game::EventManager::OnCheeringText.Raise();
        Step();
        EXPECT_EQ(Alive("CheeringText"), 1);
    }
    StepSeconds(3.1);
    EXPECT_EQ(Alive("CheeringText"), 0) << "the last one still goes after its three seconds";
}

TEST_F(RaceView, EveryWallShowsItsBoxCountAndIsDrawnBelowItsColliderTop) {
    for (const int n : {1, 12}) {
        OpenContent(n, n);
        int walls = 0;
        for (const auto& o : scene().objects()) {
            const auto* obstacle = o->GetComponent<game::Obstacle>();
            if (!obstacle || obstacle->nbrboxes <= 0) continue;
            ++walls;
            const auto* collider = o->GetComponent<engine::BoxCollider>();
            const auto* mesh = o->GetComponent<engine::MeshRenderer>();
            const float drawnTop = o->Position().y + mesh->size.y * 0.5f;
            const float solidTop = o->Position().y + collider->center().y + collider->size().y * 0.5f;
            EXPECT_LT(drawnTop, solidTop - 0.01f)
                << o->name << ": a stack sliding over never shares the wall's top face";
            int labels = 0;
            for (const GameObject* c : o->children())
                if (c->name == "FrontCount" || c->name == "TopCount") {
                    EXPECT_EQ(c->GetComponent<engine::TextMesh>()->text, std::to_string(obstacle->nbrboxes));
                    ++labels;
                }
            EXPECT_EQ(labels, 2) << o->name << ": front and top";
        }
        EXPECT_GT(walls, 0);
        EXPECT_EQ(Alive("FinishPost"), 4) << "a gate on each lane";
    }
}

// A race wall of the player's lane reads against the player's stack: blocked (its counts in the
// blocked colour, "NEED k+1" over it) while the stack is not higher than the k boxes it takes, clear
// (the palette's colour, no caption) once it is, and clear for good once paid. The AI's lane and the
// level-end walls have no caption.
TEST_F(RaceView, ARaceWallSaysWhatItNeedsWhileTheStackIsTooLowForIt) {
    struct Case {
        int stack;
        bool safePalette;
        bool firstBlocked, secondBlocked;  ///< Level 3's race walls take 4 and 5
    };
    const Case cases[] = {{0, false, true, true},   {4, false, true, true}, {5, false, false, true},
                          {6, false, false, false}, {4, true, true, true},  {6, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stack) + " boxes" + (c.safePalette ? ", safe palette" : ""));
        settings.SetInt("colourBlindPalette", c.safePalette ? 1 : 0);
        OpenContent(3, 3);
        for (int i = 0; i < c.stack; ++i) game::InputManager::Instance()->SetCurrentKey("P");
        Step();
        std::vector<GameObject*> race, others;
        for (const auto& o : scene().objects())
            if (const auto* obstacle = o->GetComponent<game::Obstacle>(); obstacle && obstacle->nbrboxes > 0)
                (o->parent()->name == "PlayerTrack" && o->Position().z < ContentLevel(3).player.finish ? race : others)
                    .push_back(o.get());
        ASSERT_EQ(race.size(), 2u);
        const engine::Color clear = game::WallNeeds::ClearColor();
        EXPECT_EQ(clear.b > clear.g, c.safePalette) << "blue for the safe palette, green otherwise";
        for (size_t i = 0; i < race.size(); ++i) {
            const bool blocked = i == 0 ? c.firstBlocked : c.secondBlocked;
            const int taken = race[i]->GetComponent<game::Obstacle>()->nbrboxes;
            for (const GameObject* label : race[i]->children()) {
                const auto* t = label->GetComponent<engine::TextMesh>();
                if (label->name == "Need") {
                    EXPECT_EQ(label->activeSelf(), blocked) << race[i]->name;
                    EXPECT_EQ(t->text, "NEED " + std::to_string(taken + 1));
                } else {
                    EXPECT_EQ(t->color, blocked ? game::WallNeeds::kBlockedColor : clear) << label->name;
                }
            }
        }
        for (const GameObject* o : others)
            for (const GameObject* label : o->children()) EXPECT_NE(label->name, "Need") << o->name;
    }

    settings.SetInt("colourBlindPalette", 0);
    OpenContent(3, 3);
    for (int i = 0; i < 5; ++i) game::InputManager::Instance()->SetCurrentKey("P");
    Step();
    GameObject& first = Find("Obstacle");
    first.SetTag(engine::kUntaggedTag);  // paid, as the runner does: four of the five boxes go with it
    for (int i = 0; i < 4; ++i) game::InputManager::Instance()->SetCurrentKey("BACK");
    Step();
    for (const GameObject* label : first.children())
        if (label->name == "Need") {
            EXPECT_FALSE(label->activeSelf()) << "a paid wall is behind the runner";
        }
}

// Once the level-end view has settled, the ramp's row and the end object stand between the race ribbon
// and the ramp's caption, in the row's order from left to right, however far the runner has run on.
TEST_F(RaceView, TheLevelEndViewShowsTheRampsRowAndTheEndObjectBetweenTheHudAndTheCaption) {
    for (const int n : {1, 12}) {
        for (const auto& [width, height] : {std::pair{540, 960}, std::pair{390, 844}, std::pair{360, 640}}) {
            SCOPED_TRACE("Level" + std::to_string(n) + " at " + std::to_string(width) + "x" + std::to_string(height));
            OpenContent(n, n, width, height);
            const game::LevelData level = ContentLevel(n);
            StartRace();
            game::EventManager::OnLevelEnd.Raise();
            levelScene().playerRunner->SetPosition({level.player.x, 0.5f, level.player.levelEnd.end - 1});
            StepSeconds(4);
            const float top = BoxOf("PlayerMarker").min.y, bottom = BoxOf("RampCaption").max.y;
            std::vector<Vec3> seen;  // the row in its order, then the end object
            for (const auto& o : scene().objects())
                if (o->name == "Placeholder") seen.push_back(MainCamera().WorldToScreenPoint(o->Position()));
            seen.push_back(MainCamera().WorldToScreenPoint(Find("LevelEndWall").Position()));
            ASSERT_EQ(seen.size(), level.ramp.letters.size() + 1);
            for (size_t i = 0; i < seen.size(); ++i) {
                EXPECT_GT(seen[i].z, 0);
                EXPECT_GT(seen[i].x, 0);
                EXPECT_LT(seen[i].x, float(width));
                EXPECT_GT(seen[i].y, bottom) << "above the caption";
                EXPECT_LT(seen[i].y, top) << "not under the HUD";
                if (i && i < level.ramp.letters.size()) {
                    EXPECT_GT(seen[i].x, seen[i - 1].x) << "letter " << i << " right of the one before";
                }
            }
            EXPECT_EQ(Alive("RampBoard"), 1);
        }
    }
}

/// Every control and the HUD inside the window, and the dots' share of the height kept.
TEST_F(RaceView, TheLayoutHoldsOnEveryScreenSize) {
    const struct { int width, height; } sizes[] = {{540, 960}, {1280, 720}, {320, 480}, {1920, 1080}, {1080, 2400}};
    const char* controls[] = {"lettersBG", "currentwordBG", "LevelPanel", "ScorePanel", "RaceRibbon", "FinishFlag"};
    float portraitShare = 0;
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        OpenContent(12, 12, size.width, size.height);
        StartRace();
        for (const char* name : controls) {
            const ScreenBox b = BoxOf(name);
            EXPECT_GE(b.min.x, 0) << name;
            EXPECT_GE(b.min.y, 0) << name;
            EXPECT_LE(b.max.x, size.width) << name;
            EXPECT_LE(b.max.y, size.height) << name;
        }
        const std::vector<game::PadDot> dots = Dots();
        ASSERT_FALSE(dots.empty());
        for (const game::PadDot& d : dots) {
            EXPECT_GE(d.screen.x - d.halfSize.x, 0) << d.letter;
            EXPECT_LE(d.screen.x + d.halfSize.x, size.width) << d.letter;
            const GameObject* hit = engine::PointerRouter::HitTest(scene(), d.screen);
            EXPECT_TRUE(hit && hit->CompareTag("LETTER")) << d.letter << " takes the finger on its centre";
        }
        // At least as large as on a 540 × 960 screen whose whole layout is scaled to fit this one.
        const float share = dots.front().halfSize.y * 2 / std::min(size.width / 540.0f, size.height / 960.0f);
        if (!portraitShare) portraitShare = share;
        EXPECT_GE(share, portraitShare * 0.999f) << "a dot keeps its size against the screen";
        const ScreenBox pad = BoxOf("lettersBG");
        EXPECT_NEAR((pad.min.x + pad.max.x) * 0.5f, size.width * 0.5f, 1) << "the play column is centred";
    }
}

}  // namespace
