// The autoplay bot on a small hand-made screen: a menu that closes when pressed, a pad whose dots write
// down the words the finger spells over them, and win and lose views with restart controls.
#include "support/GameTest.h"

#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"
#include "game/core/ButtonAction.h"
#include "game/input/PadDots.h"
#include "game/input/PlayerController.h"
#include "game/level/Build.h"
#include "tools/autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

using engine::GameObject;
using engine::PointerEventData;
using engine::Vec2;

/// What the screen saw of the bot.
struct Seen {
    // Times are game seconds from scene().time(). upAt stays -1 until the finger lifts, so a word
    // still being drawn can be told from a finished one.
    struct Word {
        std::string word;
        double downAt = 0, upAt = -1;
    };
    std::vector<Word> words;
    std::vector<const GameObject*> dotsOfWord;  ///< dots of the word under the finger
    bool fingerOnPad = false;
    std::vector<double> menuTaps;
    int restarts = 0;
};

/// A letter dot that writes down the word a finger spells: pressed first, then entered while pressed.
class RecordingDot : public engine::Component, public engine::PointerHandler {
public:
    // Not owned, and used by the handlers without a null check: BuildScreen sets it as soon as the
    // dot is made.
    Seen* seen = nullptr;

    void OnPointerDown(const PointerEventData&) override {
        seen->words.push_back({Letter(), scene().time()});
        seen->dotsOfWord = {&gameObject()};
        seen->fingerOnPad = true;
    }
    void OnPointerEnter(const PointerEventData&) override {
        auto& dots = seen->dotsOfWord;
        // A dot counts once per word. After C and A, sliding back over C adds nothing, and neither
        // does an enter event for the dot just pressed, since the press has put it in the list.
        if (!seen->fingerOnPad || std::find(dots.begin(), dots.end(), &gameObject()) != dots.end()) return;
        dots.push_back(&gameObject());
        seen->words.back().word += Letter();
    }
    void OnPointerUp(const PointerEventData&) override {
        seen->fingerOnPad = false;
        seen->words.back().upAt = scene().time();
    }

private:
    // Reads the text of the dot's first child, the "Letter" object BuildScreen adds. A child put
    // before it would break this lookup.
    std::string Letter() const { return gameObject().children()[0]->GetComponent<engine::Text>()->text; }
};

/// The menu closes on the first press, as the game's does.
class ClosingMenu : public engine::Component, public engine::PointerHandler {
public:
    Seen* seen = nullptr;
    void OnPointerDown(const PointerEventData&) override {
        seen->menuTaps.push_back(scene().time());
        gameObject().SetActive(false);
    }
};

const std::vector<std::string> kPadLetters = {"C", "A", "T", "S", "R"};
// An empty entry, a repeated word and one the pad cannot spell, among words it can.
constexpr const char* kWords = "CAT,ACT,SAT,CATS,RAT,,ARTS,STAR,CART,SCAR,CAT,DOG";
// What is left of kWords once the empty entry, the second CAT and DOG are dropped. As a multiset
// it also compares counts, so a word spelled twice makes the comparison fail.
const std::multiset<std::string> kSpellable = {"CAT", "ACT", "SAT", "CATS", "RAT", "ARTS", "STAR", "CART", "SCAR"};

/// The screen and what the bot is told of it.
game::LevelScene BuildScreen(engine::Scene& s, Seen* seen) {
    game::LevelScene screen;
    namespace build = game::build;
    GameObject& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();

    GameObject& inGame = build::Fill(s, "InGameView", &canvas);
    GameObject& pad = build::Rect(s, "Pad", &inGame, {0, 0}, {1, 0}, {0.5f, 0}, {0, 900}, {0, 0});
    for (size_t i = 0; i < kPadLetters.size(); ++i) {
        // Five dots a fifth of a turn apart on a circle of radius 300 around (540, 450): C at
        // (540, 750), A at about (825, 543). Neighbours lie about 353 apart, well beyond a dot's
        // size of 140, so they do not overlap.
        const float a = 6.2831853f * float(i) / float(kPadLetters.size());
        GameObject& dot = build::Rect(s, "Dot" + kPadLetters[i], &pad, {0, 0}, {0, 0}, {0.5f, 0.5f}, {140, 140},
                                      {540 + 300 * std::sin(a), 450 + 300 * std::cos(a)});
        build::AddImage(dot, engine::Color::White(), engine::ImageShape::Circle, true);
        build::AddText(build::Fill(s, "Letter", &dot), kPadLetters[i], 80, {0, 0, 0, 1});
        dot.AddComponent<RecordingDot>().seen = seen;
        screen.padDots.push_back(dot.SelfRef());
    }

    GameObject& menu = build::Fill(s, "MainMenuView", &canvas);
    build::AddImage(menu, {0, 0, 0, 0.3f});
    menu.AddComponent<ClosingMenu>().seen = seen;
    screen.mainMenuView = menu.SelfRef();

    for (const bool won : {true, false}) {
        GameObject& view = build::Fill(s, won ? "WinView" : "LoseView", &canvas);
        build::AddImage(view, {0, 0, 0, 0.8f});
        GameObject& button =
            build::Rect(s, "RestartButton", &view, {0.5f, 0.3f}, {0.5f, 0.3f}, {0.5f, 0.5f}, {500, 160}, {0, 0});
        build::AddImage(button, {1, 0.6f, 0.1f, 1});
        // The view's handle is captured by value, because the reference `view` ends with this pass
        // of the loop while the click comes much later. A press is counted and hides the view,
        // without reloading a scene.
        button.AddComponent<game::ButtonAction>().onClick = [seen, v = view.SelfRef()] {
            ++seen->restarts;
            v->SetActive(false);
        };
        view.SetActive(false);
        (won ? screen.winView : screen.loseView) = view.SelfRef();
        (won ? screen.nextControl : screen.restartControl) = button.SelfRef();
    }
    return screen;
}

class AutoplayBotTest : public game::testing::GameTest {
protected:
    void OpenScreen() {
        // The builder runs again when the scene is loaded by name and writes into the same `seen`,
        // so a reload adds to the record; a test that wants a fresh one clears it first.
        Open([this](engine::Scene& s) { SetLevelScene(BuildScreen(s, &seen)); });
    }

    /// Lets the bot play frame by frame for `seconds` of game time, or until it has no word left.
    void Play(tools::AutoplayBot& bot, double seconds, bool untilOutOfWords = true) {
        for (double t = 0; t < seconds; t += kDt) {
            bot.Tick(runtime(), levelScene());
            Step();
            if (untilOutOfWords && bot.OutOfWords() && !seen.words.empty()) return;
        }
    }

    Seen seen;
};

TEST_F(AutoplayBotTest, SpellsEachListWordOnceAndOnlyTheMissesItWasAskedFor) {
    struct Case {
        const char* pace;
        double missRate;
    };
    for (const Case& c : {Case{"quick", 0}, Case{"average", 0.5}, Case{"slow", 0.25}}) {
        SCOPED_TRACE(std::string(c.pace) + " missing " + std::to_string(c.missRate));
        // Assigned in place: the handlers hold the address of `seen`, so it is emptied rather than
        // replaced.
        seen = {};
        OpenScreen();
        const tools::AutoplayPace pace = *tools::PaceNamed(c.pace);
        tools::AutoplayBot bot(kWords, {pace, c.missRate, false, 7});
        Play(bot, 300);
        ASSERT_TRUE(bot.OutOfWords());

        std::multiset<std::string> listed;
        int misses = 0;
        // DOG is in this list though the pad cannot spell it: were it spelled, it would land in
        // `listed` and break the comparison with kSpellable instead of passing as a miss.
        const std::set<std::string> list = {"CAT", "ACT", "SAT", "CATS", "RAT", "ARTS", "STAR", "CART", "SCAR", "DOG"};
        for (const Seen::Word& w : seen.words) {
            if (list.count(w.word))
                listed.insert(w.word);
            else
                ++misses;
        }
        EXPECT_EQ(listed, kSpellable) << "every spellable list word once, never again";
        if (c.missRate == 0) {
            EXPECT_EQ(misses, 0);
        } else {
            EXPECT_GT(misses, 0);
        }

        // The pad received exactly what the bot meant to spell.
        ASSERT_EQ(bot.attempts().size(), seen.words.size());
        for (size_t i = 0; i < seen.words.size(); ++i) {
            EXPECT_EQ(bot.attempts()[i].word, seen.words[i].word);
            EXPECT_EQ(bot.attempts()[i].miss, !list.count(seen.words[i].word));
        }

        // At its pace: thinking first, sliding dot to dot, then waiting out the verdict and commit.
        ASSERT_EQ(seen.menuTaps.size(), 1u);
        const auto dots = Dots();
        double freeAt = seen.menuTaps[0];
        for (const Seen::Word& w : seen.words) {
            const double letters = static_cast<double>(w.word.size());
            // The gesture is worked out anew from the dots, and the time of its last step is the
            // length of the slide. The optional is read unchecked, which holds for words the pad
            // can spell.
            const double slide = game::SpellGesture(dots, w.word, pace.secondsPerLetter)->back().at;
            EXPECT_GE(slide, (letters - 1) * pace.secondsPerLetter) << w.word;
            // freeAt is when the previous word has been judged and committed, or the menu tap for
            // the first word. One frame is allowed for times falling on whole frames.
            EXPECT_GE(w.downAt, freeAt + pace.thinkSeconds - kDt) << w.word;
            EXPECT_NEAR(w.upAt - w.downAt, slide, kDt) << w.word;
            // For a four-letter word such as CATS the pad stays busy for the feedback time plus
            // four key intervals after the lift.
            freeAt = w.upAt + game::PlayerController::kFeedbackSeconds +
                     game::PlayerController::kKeyIntervalSeconds * letters;
        }
    }
}

TEST_F(AutoplayBotTest, AMissIsSpelledFromThePadIsNoListWordAndIsNeverRepeated) {
    OpenScreen();
    tools::AutoplayBot bot(kWords, {*tools::PaceNamed("quick"), 1, false, 3});
    // false keeps the play going for the whole 30 s, whether or not the bot runs out of words.
    Play(bot, 30, false);
    ASSERT_FALSE(seen.words.empty());
    std::set<std::string> distinct;
    for (const Seen::Word& w : seen.words) {
        EXPECT_TRUE(distinct.insert(w.word).second) << w.word << " spelled twice";
        EXPECT_EQ(kSpellable.count(w.word), 0u) << w.word;
        EXPECT_NE(game::SpellGesture(Dots(), w.word, 0.1), std::nullopt) << w.word;
    }
}

TEST_F(AutoplayBotTest, PressesTheRestartControlOnlyWhenAskedTo) {
    for (const bool won : {true, false})
        for (bool press : {false, true}) {
            SCOPED_TRACE(std::string(won ? "win view" : "lose view") + (press ? " pressing" : " not pressing"));
            seen = {};
            OpenScreen();
            tools::AutoplayBot bot(kWords, {*tools::PaceNamed("average"), 0, press, 5});
            Play(bot, 2, false);  // taps the menu, starts spelling
            (won ? levelScene().winView : levelScene().loseView)->SetActive(true);
            // Taken before the bot sees the view, so a word begun at this time or later counts as
            // begun over it.
            const double shownAt = scene().time();
            Play(bot, 10, false);
            EXPECT_EQ(seen.restarts, press ? 1 : 0);
            if (!press) {
                // A word already under the finger goes on; none begins over the view.
                for (const auto& a : bot.attempts()) EXPECT_LT(a.downAt, shownAt) << a.word;
            }
        }
}

TEST_F(AutoplayBotTest, ANewSceneStartsTheBotOverWithEveryWord) {
    OpenScreen();
    tools::AutoplayBot bot(kWords, {*tools::PaceNamed("quick"), 0, false, 11});
    Play(bot, 300);
    ASSERT_TRUE(bot.OutOfWords());
    const size_t firstRound = seen.words.size();

    runtime().LoadScene("Test");
    // Runs on without stopping at OutOfWords: the words of the first round are still in `seen`, so
    // the early return would fire at once if the bot had not started over.
    Play(bot, 1, false);
    EXPECT_FALSE(bot.OutOfWords());
    Play(bot, 300);
    EXPECT_EQ(seen.menuTaps.size(), 2u);
    // `seen` is not cleared between the rounds, so a full second round doubles the count.
    EXPECT_EQ(seen.words.size(), 2 * firstRound);
}

}  // namespace
