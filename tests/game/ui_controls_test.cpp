// The touch controls around the race: the pause button and overlay, the settings panel and what each
// setting does, the pad's cues, the verdict marks and palettes, the ramp's touch keys and the reason
// the lose view gives.
#include "support/GameTest.h"

#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "engine/render/effect.h"
#include "engine/scene/object.h"
#include "engine/services/haptics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/camera/FollowPlayer.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/InputManager.h"
#include "game/core/Palette.h"
#include "game/core/Settings.h"
#include "game/input/PadDots.h"
#include "game/input/PlayerController.h"
#include "game/input/RampKeys.h"
#include "game/runner/AvatarMoves.h"
#include "game/runner/LevelEndManager.h"
#include "game/runner/RunnerTemplates.h"
#include "game/runner/StackManager.h"
#include "game/ui/InGameViewManager.h"
#include "game/ui/LoseViewManager.h"
#include "game/ui/LossTips.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/RampCaption.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vec2;
using game::EventManager;
using game::Setting;

/// Every clip that is started, by name.
struct ClipRecorder final : engine::AudioDevice {
    // Grows until a test clears it, so a test that counts exact numbers empties it after the level
    // has started.
    std::vector<std::string> clips;
    void Play(const engine::AudioClipRef& clip, float) override { clips.push_back(clip->name); }
    [[nodiscard]] int Count(const std::string& name) const { return int(std::count(clips.begin(), clips.end(), name)); }
};

/// Every vibration asked for, in milliseconds.
struct VibrationRecorder final : engine::Haptics {
    std::vector<int> vibrations;
    void Vibrate(int milliseconds) override { vibrations.push_back(milliseconds); }
};

// Opens content levels with recorders in place of the sound and vibration devices, and works the
// controls through queued pointer events, so a tap takes the road a finger's press takes. Results
// are read from the scene's objects, from the recorders and from two separate stores, one for
// settings and one for progress. A setting that must hold from the start of a level is stored
// before the level is opened.
class ControlsTest : public game::testing::GameTest {
protected:
    ControlsTest() {
        // The engine keeps the addresses of these members in global state, so they stay registered
        // for the fixture's whole life.
        engine::SetAudioDevice(&clips);
        engine::SetHaptics(&haptics);
    }
    ~ControlsTest() override {
        // This body runs before the members are destroyed, so the engine lets go of the recorders
        // while they still exist.
        engine::SetAudioDevice(nullptr);
        engine::SetHaptics(nullptr);
        // The sound flag is global as well: a test that ends with sound off would otherwise pass
        // that on to the next one.
        engine::SetSoundOn(true);
    }

    /// The first object of the scene with this name, shown or not.
    GameObject& Named(const std::string& name) const {
        for (const auto& o : scene().objects())
            if (o->name == name) return *o;
        // Marks the test as failed but lets it go on. A reference must still be returned, so the
        // caller gets the scene's first object, and failures after this one may only be its
        // consequence.
        ADD_FAILURE() << "no object " << name;
        return *scene().objects().front();
    }
    static Vec2 Centre(const GameObject& o) { return o.GetComponent<engine::RectTransform>()->ScreenCentre(); }

    /// A press and release at a screen point, delivered in the next frame.
    void Tap(Vec2 at) {
        // Both events are queued for the same frame, and nothing reacts until Step delivers them.
        runtime().pointer().Queue({engine::PointerInput::Kind::Down, 1, at});
        runtime().pointer().Queue({engine::PointerInput::Kind::Up, 1, at});
        Step();
    }
    // The centre is worked out at each call, so a control is still hit after the layout has moved
    // it, as the left-handed pad does.
    void TapNamed(const std::string& name) { Tap(Centre(Named(name))); }

    void StartLevel(const game::LevelData& level) {
        OpenLevel(level);
        Step();
        // The first tap on the open screen is what starts the race; 270 is the middle of a screen
        // 540 wide. Without it the level stays at its menu.
        Tap({270, 480});
    }
    void StartLevel1() { StartLevel(ContentLevel(1)); }

    /// Spells a word over the visible dots, frame by frame, and waits for its verdict to show.
    void Spell(const std::string& word) {
        const auto steps = game::SpellGesture(Dots(), word, 0.1);
        // A word that the visible dots cannot spell gives no gesture. The assertion leaves only
        // Spell, so the calling test still runs on, already marked as failed.
        ASSERT_TRUE(steps) << word;
        // The gesture's times count from its own beginning, so they are added to the clock as it
        // stands now. The small tolerance in the loop keeps rounding from costing a frame: with a
        // step due at 0.1, a clock at 0.0999999999 is taken as there.
        const double start = runtime().time();
        for (const game::PointerStep& s : *steps) {
            while (runtime().time() < start + s.at - 1e-9) Step();
            const auto kind = s.kind == game::PointerStep::Kind::Down   ? engine::PointerInput::Kind::Down
                              : s.kind == game::PointerStep::Kind::Move ? engine::PointerInput::Kind::Move
                                                                        : engine::PointerInput::Kind::Up;
            runtime().pointer().Queue({kind, 1, s.screen});
        }
        // A queued event is delivered in the next frame, so without this step the lift, and with
        // it the verdict, would still be pending on return.
        Step();
    }

    game::PlayerController& pad() const { return *scene().FindFirstActive<game::PlayerController>(); }
    game::PauseMenu& pause() const { return *game::PauseMenu::Find(); }
    // Asks about the whole chain of parents: an object that is active itself but stands under a
    // hidden view counts as not shown.
    bool Shown(const std::string& name) const { return Named(name).activeInHierarchy(); }
    /// Whether the switch on the row `name` stands on: its knob at the track's right end, the track lit.
    bool SwitchedOn(const std::string& row) const {
        const GameObject* track = nullptr;
        for (const GameObject* child : Named(row).children())
            if (child->name == "Track") track = child;
        if (!track) {
            ADD_FAILURE() << row << " has no switch";
            return false;
        }
        // The knob is the track's first child, and the switch is on when the knob's centre lies
        // right of the track's centre.
        const bool right = Centre(*track->children().front()).x > Centre(*track).x;
        const bool lit = track->GetComponent<engine::Image>()->color.g > 0.5f;
        // Position and colour must tell the same state. The knob's side is returned, so a
        // disagreement is reported here and the caller still gets an answer.
        EXPECT_EQ(right, lit) << row << ": the knob and the track disagree";
        return right;
    }

    ClipRecorder clips;
    VibrationRecorder haptics;
};

TEST_F(ControlsTest, ThePauseButtonStopsTheGameClockUntilResume) {
    OpenLevel(ContentLevel(1));
    Step();
    EXPECT_FALSE(Shown("PauseButton")) << "nothing to pause before the race";
    // Called directly because the button is hidden: before the race Pause itself has to refuse,
    // not just its button.
    pause().Pause();
    EXPECT_FALSE(Shown("PauseOverlay"));
    EXPECT_FALSE(runtime().paused());

    Tap({270, 480});
    ASSERT_TRUE(Shown("PauseButton"));
    Spell("CAT");
    StepSeconds(1);
    GameObject& runner = *levelScene().playerRunner;
    GameObject& ai = *levelScene().aiRunner;
    // Taken while the race is running, and compared below for exact equality, since a stopped
    // clock must not move anything even by a rounding error.
    const double z = runner.Position().z, aiZ = ai.Position().z, time = runtime().time();
    const int64_t frame = runtime().frame();
    const size_t boxes = game::StackManager::Instance()->boxList.size();

    TapNamed("PauseButton");
    EXPECT_TRUE(Shown("PauseOverlay"));
    EXPECT_TRUE(runtime().paused());
    runtime().QueueKey("C");  // a key typed under the overlay goes nowhere
    // These steps ask for 120 frames, yet neither the time nor the frame number may advance while
    // the game is paused.
    Step(120);
    EXPECT_EQ(runtime().time(), time);
    EXPECT_EQ(runtime().frame(), frame);
    EXPECT_EQ(runner.Position().z, z);
    EXPECT_EQ(ai.Position().z, aiZ);
    EXPECT_EQ(game::StackManager::Instance()->boxList.size(), boxes);
    EXPECT_TRUE(pad().selectedNodes.empty());

    // Presses are still handled while the clock stands; otherwise the overlay could not be left.
    TapNamed("ResumeButton");
    EXPECT_FALSE(Shown("PauseOverlay"));
    EXPECT_FALSE(runtime().paused());
    Step(30);
    EXPECT_GT(runtime().time(), time);
    EXPECT_GT(runner.Position().z, z) << "the race goes on where it stood";
}

TEST_F(ControlsTest, RestartLevelFromThePauseOverlayOpensTheSameLevelRunning) {
    StartLevel1();
    TapNamed("PauseButton");
    // The count tells a level opened anew from one that merely goes on, and it must rise by
    // exactly one. The scene's name alone would be the same in both cases.
    const int opened = runtime().scenesOpened();
    TapNamed("RestartLevelButton");
    EXPECT_EQ(runtime().scenesOpened(), opened + 1);
    EXPECT_EQ(scene().name(), "Level1");
    EXPECT_FALSE(runtime().paused());
    EXPECT_FALSE(Shown("PauseOverlay"));
    // The reopened level is back at its menu and waits for a first tap, though its clock is
    // running.
    EXPECT_TRUE(levelScene().mainMenuView->activeInHierarchy());
}

TEST_F(ControlsTest, TheOverlaysSoundSwitchIsTheStoredSetting) {
    StartLevel1();
    TapNamed("PauseButton");
    EXPECT_TRUE(SwitchedOn("SoundButton"));
    TapNamed("SoundButton");
    EXPECT_FALSE(SwitchedOn("SoundButton"));
    // The fallback -1 is neither on nor off, so a value that was never written cannot pass for a
    // stored 0.
    EXPECT_EQ(settings.GetInt("sound", -1), 0);
    EXPECT_FALSE(engine::SoundOn());
    TapNamed("SoundButton");
    EXPECT_EQ(settings.GetInt("sound", -1), 1);
    EXPECT_TRUE(engine::SoundOn());
    EXPECT_TRUE(store.values().empty()) << "settings never go into the progress store";

    // Switched off on the settings panel over the overlay, the overlay's own switch shows it off.
    TapNamed("SettingsButton");
    // Sound is on again after the two taps above, so this single tap turns it off. The overlay's
    // switch was not pressed itself and has to follow the stored value.
    TapNamed("Switch_sound");
    TapNamed("CloseButton");
    EXPECT_FALSE(SwitchedOn("SoundButton"));
}

TEST_F(ControlsTest, TheSettingsPanelFromTheMenuFlipsEachSettingWithoutStartingTheRace) {
    OpenLevel(ContentLevel(1));
    Step();
    TapNamed("GearButton");
    ASSERT_TRUE(Shown("SettingsPanel"));
    // Goes through the game's own table, so a setting added there is checked too, provided that it
    // has a row named Switch_ and its key.
    for (const game::SettingInfo& info : game::kSettings) {
        const std::string name = std::string("Switch_") + info.key;
        EXPECT_EQ(Named(name).children().front()->GetComponent<engine::Text>()->text, info.caption);
        EXPECT_EQ(SwitchedOn(name), info.byDefault) << info.key;
        TapNamed(name);
        // The tap must store the opposite of the default: 0 for a setting that is on by default, 1
        // for one that is off. The stored number, the value the game reads and the switch on
        // screen then have to agree.
        EXPECT_EQ(settings.GetInt(info.key, -1), info.byDefault ? 0 : 1) << info.key;
        EXPECT_EQ(game::GetSetting(info.setting), !info.byDefault);
        EXPECT_EQ(SwitchedOn(name), !info.byDefault) << info.key;
    }
    TapNamed("CloseButton");
    EXPECT_FALSE(Shown("SettingsPanel"));
    EXPECT_FALSE(game::GameManager::Instance()->isGameStarted) << "presses on the settings are not the first tap";
    EXPECT_TRUE(store.values().empty());
    Tap({270, 480});
    EXPECT_TRUE(game::GameManager::Instance()->isGameStarted);
}

TEST_F(ControlsTest, AStoredValueThatIsNoSwitchReadsAsTheDefault) {
    // One setting is on by default and the other off, which rules out both simple readings: taking
    // every nonzero value as on would turn the left-handed pad on, and taking only 1 as on would
    // turn the sound off.
    for (int stored : {2, -1, 7}) {
        settings.SetInt("sound", stored);
        settings.SetInt("leftHandedPad", stored);
        OpenLevel(ContentLevel(1));
        EXPECT_TRUE(game::GetSetting(Setting::Sound)) << stored;
        EXPECT_FALSE(game::GetSetting(Setting::LeftHanded)) << stored;
    }
}

TEST_F(ControlsTest, TheLeftHandedPadIsTheMirrorImageAndStillSpells) {
    OpenLevel(ContentLevel(1));
    Step();
    const std::vector<game::PadDot> right = Dots();
    // Read before the setting is flipped, as the layout changes in the open level and these places
    // are gone afterwards.
    const float counterX = Centre(Named("currentlettersnbrtext")).x, markX = Centre(Named("verdictMark")).x,
                reasonX = Centre(Named("verdictReason")).x;
    TapNamed("GearButton");
    TapNamed("Switch_leftHandedPad");
    TapNamed("CloseButton");
    const std::vector<game::PadDot> left = Dots();
    ASSERT_EQ(left.size(), right.size());
    for (size_t i = 0; i < left.size(); ++i) {
        // Mirrored about the middle of a screen 540 wide: a dot at x 100 moves to 440. Its height
        // stays as it was.
        EXPECT_NEAR(left[i].screen.x, 540 - right[i].screen.x, 0.5f) << left[i].letter;
        EXPECT_NEAR(left[i].screen.y, right[i].screen.y, 0.01f) << left[i].letter;
    }
    EXPECT_NEAR(Centre(Named("currentlettersnbrtext")).x, 540 - counterX, 0.5f);
    EXPECT_NEAR(Centre(Named("verdictMark")).x, 540 - markX, 0.5f);
    EXPECT_NEAR(Centre(Named("verdictReason")).x, 540 - reasonX, 0.5f) << "the reason stays beside the mark";
    // Mirroring the text's box alone is not enough: its alignment has to change sides too.
    EXPECT_EQ(Named("verdictReason").GetComponent<engine::Text>()->alignment, engine::TextAlign::Right);

    Tap({270, 480});
    // Spell asks for the dots again, so the gesture follows the mirrored places. The three boxes
    // below show that presses are matched to the moved dots and not to the old ones.
    Spell("CAT");
    StepSeconds(1);
    EXPECT_EQ(game::StackManager::Instance()->boxList.size(), 3u);

    // A level opened later starts left-handed.
    OpenLevel(ContentLevel(1));
    Step();
    // Nothing is tapped in this second level, so the mirrored place can only come from the stored
    // setting.
    EXPECT_NEAR(Dots()[0].screen.x, left[0].screen.x, 0.01f);
}

TEST_F(ControlsTest, ThePadTicksForEachSelectedDotAndBuzzesForARejectedWord) {
    struct Case {
        bool hapticsOn;
        std::vector<int> vibrations;
    };
    // TAC gives three ticks of 12 ms and a buzz of 90 for the rejection, then CAT gives three more
    // ticks: seven vibrations in all. With haptics off there are none, while the sounds counted
    // below stay the same.
    for (const Case& c : {Case{true, {12, 12, 12, 90, 12, 12, 12}}, Case{false, {}}}) {
        settings.SetInt("haptics", c.hapticsOn ? 1 : 0);
        StartLevel1();
        // Cleared after the start, so that whatever sounded while the level opened is not counted.
        clips.clips.clear();
        haptics.vibrations.clear();
        Spell("TAC");  // not on the list
        // The pad takes no new word while a verdict shows, so the second word has to wait until
        // the first one's is over.
        StepSeconds(1);
        Spell("CAT");
        StepSeconds(1);
        EXPECT_EQ(clips.Count("tick"), 6);
        EXPECT_EQ(clips.Count("reject"), 1);
        EXPECT_EQ(haptics.vibrations, c.vibrations) << "haptics " << c.hapticsOn;
    }
}

TEST_F(ControlsTest, TheVerdictShowsAMarkInThePalettesColour) {
    struct Case {
        bool safe;
        const char* word;
        const char* mark;
        engine::Color color;
    };
    // Each palette with an accepted and a rejected word. The mark depends only on the verdict and
    // the colour on both, so the two verdicts can be told apart without the colour.
    const Case cases[] = {
        {false, "CAT", game::kAcceptedMark, game::kStandardPalette.accepted},
        {false, "TAC", game::kRejectedMark, game::kStandardPalette.rejected},
        {true, "CAT", game::kAcceptedMark, game::kSafePalette.accepted},
        {true, "TAC", game::kRejectedMark, game::kSafePalette.rejected},
    };
    for (const Case& c : cases) {
        settings.SetInt("colourBlindPalette", c.safe ? 1 : 0);
        StartLevel1();
        // Returns while the verdict is showing. The checks that follow come before any further
        // frame, as the mark, the word's colour and the selected dots last only as long as the
        // verdict.
        Spell(c.word);
        const engine::Text& mark = *pad().verdictMark;
        EXPECT_EQ(mark.text, c.mark) << c.word << " safe " << c.safe;
        EXPECT_EQ(mark.color, c.color);
        EXPECT_EQ(pad().currentwordtext->color, c.color);
        for (const auto& dot : pad().selectedNodes) EXPECT_EQ(dot->GetComponent<engine::Image>()->color, c.color);
        StepSeconds(0.6);
        EXPECT_EQ(mark.text, "") << "the mark goes with the verdict";
    }
}

TEST_F(ControlsTest, TheRampsTouchKeysFeedTheKeyRoadInOrderWithTheNextOneLit) {
    StartLevel1();
    EXPECT_FALSE(Shown("RampKeys")) << "the pad is there until the finish line";
    // Raised by hand, so the runner need not spell its way to the finish line first.
    EventManager::OnLevelEnd.Raise();
    Step();
    ASSERT_TRUE(Shown("RampKeys"));
    EXPECT_FALSE(Named("lettersBG").activeSelf());
    const auto* keys = levelScene().inGameView->GetComponent<game::RampKeys>();
    ASSERT_EQ(keys->letters, (std::vector<std::string>{"Y", "E", "S"}));
    // Reads the keys' colours anew at each call, so the same lambda serves before the first press
    // and after the last.
    auto colours = [&] {
        std::vector<engine::Color> out;
        for (const auto& k : keys->keys) out.push_back(k->color);
        return out;
    };
    using R = game::RampKeys;
    EXPECT_EQ(colours(), (std::vector<engine::Color>{R::kNextColor, R::kWaitingColor, R::kWaitingColor}));

    const game::LevelEndManager& ramp = *game::LevelEndManager::Instance();
    auto errorBoxes = [&] {
        int n = 0;
        // A box marked for destruction is left out, since it can remain in the scene's list until
        // the frame ends.
        for (const auto& o : scene().objects()) n += o->name == "ErrorBox" && !o->IsDestroyPending();
        return n;
    };
    struct Press {
        const char* key;
        int index;   ///< the ramp's next letter after the press
        int errors;  ///< error boxes shown after the press
    };
    const size_t boxes = game::StackManager::Instance()->boxList.size();
    // S is wrong while Y is due: the index stays 0 and an error box appears. Y, E and S then move
    // it to 1, 2 and 3. The same S key is refused first and taken last, so only the order decides.
    for (const Press& p :
         {Press{"RampKey2_S", 0, 1}, Press{"RampKey0_Y", 1, 0}, Press{"RampKey1_E", 2, 0}, Press{"RampKey2_S", 3, 0}}) {
        TapNamed(p.key);
        EXPECT_EQ(ramp.currentLetterIndex, p.index) << p.key;
        EXPECT_EQ(errorBoxes(), p.errors) << p.key;
        Step(40);  // error boxes last half a second
    }
    EXPECT_EQ(game::InputManager::Instance()->GetCurrentKey(), "S");
    // Four presses, four boxes: the refused S counts here as well, because the stack does not ask
    // whether the ramp took the letter.
    EXPECT_EQ(game::StackManager::Instance()->boxList.size(), boxes + 4) << "every key also reaches the stack";
    EXPECT_EQ(colours(), (std::vector<engine::Color>{R::kFilledColor, R::kFilledColor, R::kFilledColor}));
}

TEST_F(ControlsTest, TheRampsCaptionNamesItsWordAndEachLetterItTakesIsCheeredAsAnAcceptedWordIs) {
    StartLevel1();
    EXPECT_FALSE(Shown("RampCaption")) << "hidden during the race";
    EventManager::OnLevelEnd.Raise();
    Step();
    ASSERT_TRUE(Shown("RampCaption"));
    const engine::Text& caption = *Named("RampCaption").GetComponent<engine::Text>();
    EXPECT_EQ(caption.text, "SPELL YES");
    const game::InGameViewManager& hud = *levelScene().inGameView->GetComponent<game::InGameViewManager>();
    struct Press {
        const char* key;
        bool cheered;  ///< the ramp took the letter
    };
    // S comes too early and is refused, and Y is taken. The second Y is refused because E is now
    // due, then E and S complete the row: five presses, three cheers.
    for (const Press& p : {Press{"RampKey2_S", false}, Press{"RampKey0_Y", true}, Press{"RampKey0_Y", false},
                           Press{"RampKey1_E", true}, Press{"RampKey2_S", true}}) {
        SCOPED_TRACE(p.key);
        // A cheer replaces the popup, so a changed pointer means a new cheering word, and a
        // refused letter must leave it as it was.
        const engine::Text* before = hud.cheeringPopup.Get();
        TapNamed(p.key);
        EXPECT_EQ(hud.cheeringPopup.Get() != before, p.cheered) << "a cheering word";
        EXPECT_EQ(Shown("RampFace"), p.cheered) << "the happy face";
        if (p.cheered) {
            EXPECT_EQ(Named("RampFace").GetComponent<engine::Image>()->color, game::CurrentPalette().acceptedPicture);
        }
        // Waits just past the face's time. A face left over from one press would otherwise be seen
        // at the next and make a refused letter look cheered.
        StepSeconds(game::RampCaption::kFaceSeconds + 0.05);
        EXPECT_FALSE(Shown("RampFace")) << "for as long as a verdict's picture";
    }
    EXPECT_EQ(caption.text, std::string("YES ") + game::kAcceptedMark) << "the row is full";
    EXPECT_EQ(caption.color, game::CurrentPalette().accepted);
}

// The reason and the tip come from the race as it was played: a row of the tips' table each.
TEST_F(ControlsTest, TheLoseViewSaysWhatHappenedAndGivesTheTipThatFits) {
    struct Word {
        double after;  ///< seconds after the last word's lift (or the start)
        const char* word;
    };
    struct Case {
        int wall;     ///< boxes the player's first obstacle takes
        float speed;  ///< the player's runner's
        std::vector<Word> words;
        const char* reason;
        const char* tip;  ///< how it begins
    };
    // CAT builds three boxes. Against a wall of 5, which needs six, the runner is stuck; a wall of
    // 2 needs only three, so there the slow speed of 1 loses the race. A word drawn 0.2 s after
    // CAT falls into its verdict and is lost, while gaps of 1.2 s let each verdict pass.
    const Case cases[] = {
        {2, 4, {}, "The opponent finished first", "Slide over the letters"},  // never set off
        {5,
         4,
         {{0, "CAT"}},
         "Stuck at a wall that needs 6 boxes",
         "A wall showing 5 needs 6 boxes:"},                                                  // at the wall, too low
        {2, 1, {{0, "CAT"}}, "The opponent finished first", "Long words build tall stacks"},  // on the way, too slow
        // Drawn during the first word's verdict, before the rival runs.
        {2, 1, {{0, "CAT"}, {0.2, "ACT"}}, "The opponent finished first", "A word was lost on the dim pad"},
        // Spelled on, word after word, while the rival runs.
        {2,
         1,
         {{0, "CAT"}, {6, "ACT"}, {1.2, "SAC"}, {1.2, "SAT"}, {1.2, "ACTS"}},
         "The opponent finished first",
         "Your runner waited "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        game::LevelData level = ContentLevel(1);
        // Changes this case's own copy of the level. front() requires that the level has at least
        // one obstacle for the player.
        level.player.obstacles.front().nbrboxes = c.wall;
        level.player.speed = c.speed;
        StartLevel(level);
        for (const Word& w : c.words) {
            // Rounded to the nearest frame, because a quotient just below a whole number would
            // lose a frame if it were cut off.
            Step(static_cast<int>(std::lround(w.after / kDt)));
            Spell(w.word);
        }
        const auto& view = *game::UIManager::Instance()->LoseView;
        // Steps until the race is lost, but at most 7200 frames, so a race that never ends fails
        // at the assertion below instead of hanging.
        for (int i = 0; i < 60 * 120 && !view.activeSelf(); ++i) Step();
        ASSERT_TRUE(view.activeSelf());
        const auto& lose = *view.GetComponent<game::LoseViewManager>();
        EXPECT_EQ(lose.reasonText->text, c.reason);
        // Only the beginning is compared, as some tips go on with figures measured in the race,
        // such as the seconds the runner waited.
        EXPECT_TRUE(lose.tipText->text.starts_with(c.tip)) << lose.tipText->text;
    }
}

// Each row of the tips' table, the first that fits winning, with the race's own figures.
TEST(LossTips, TheFirstRowThatFitsGivesTheTipWithTheRacesFigures) {
    using game::RaceFacts;
    // Several rows fit more than one tip, to fix which wins: having no accepted word beats lost
    // presses, and a wall beats 9 s of standing. A wall that takes 0 boxes is still a wall, so 0
    // must not be read as "no wall".
    const struct {
        RaceFacts facts;
        const char* tip;
    } cases[] = {
        {{.acceptedWords = 0, .busyPresses = 3}, "Slide over the letters to spell:\nyour runner sets off on its boxes"},
        {{.acceptedWords = 2, .wallTaken = 3, .secondsStoodWhileRivalRan = 9},
         "A wall showing 3 needs 4 boxes:\nspell before you reach it"},
        {{.acceptedWords = 2, .wallTaken = 0}, "A wall showing 0 needs 1 box:\nspell before you reach it"},
        {{.acceptedWords = 5, .secondsStoodWhileRivalRan = 6.6, .busyPresses = 2},
         "Your runner waited 7 s for words:\nspell when a wall needs boxes"},
        {{.acceptedWords = 5, .secondsStoodWhileRivalRan = game::kStoodTipSeconds},
         "Your runner waited 3 s for words:\nspell when a wall needs boxes"},
        {{.acceptedWords = 5, .secondsStoodWhileRivalRan = 2.9, .busyPresses = 1},
         "A word was lost on the dim pad:\nwait for the letters to light up"},
        {{.acceptedWords = 5, .busyPresses = 4}, "4 words were lost on the dim pad:\nwait for the letters to light up"},
        {{.acceptedWords = 5, .secondsStoodWhileRivalRan = 1}, "Long words build tall stacks:\nfewer stops to spell"},
    };
    // The seconds are rounded only for the text: 6.6 reads as 7, but 2.9 does not reach the
    // waiting tip although it would round to 3. Exactly kStoodTipSeconds does. One box or one word
    // has its own singular wording.
    for (const auto& c : cases) EXPECT_EQ(game::LossTip(c.facts), c.tip);
}

TEST_F(ControlsTest, ReducedMotionCutsTheLevelEndSweepAndDropsConfetti) {
    for (bool reduced : {false, true}) {
        settings.SetInt("reducedMotion", reduced ? 1 : 0);
        StartLevel1();
        GameObject& avatar = Named("PlayerAvatar");
        // Called directly, so the test need not win a race to see confetti; the setting has to be
        // respected inside the call.
        game::runner::BurstConfetti(avatar, *game::runner::ConfettiTemplate());
        int confetti = 0;
        for (const auto& o : scene().objects())
            if (const auto* fx = o->GetComponent<engine::ParticleEffect>())
                confetti += fx->kind == engine::EffectKind::Confetti;
        EXPECT_EQ(confetti, reduced ? 0 : 1);

        GameObject& camera = engine::Camera::Main(scene())->gameObject();
        auto& follow = *camera.GetComponent<game::FollowPlayer>();
        // Puts the camera into its level-end movement without a finish. A single frame then tells
        // the two apart: with reduced motion the camera already stands exactly on its target,
        // otherwise it is still on its way there.
        follow.isLevelEnd = true;
        Step();
        const engine::Vec3 at = camera.Position();
        EXPECT_EQ(at == follow.targetPosition, reduced) << "reduced " << reduced;
    }
}

}  // namespace
