// A spelled word through the real binary: pointer script in, bus events and their timing out.
#include "OpenLevel.h"
#include "RunGame.h"

#include "game/input/PadDots.h"

#include <gtest/gtest.h>

#include <map>

using e2e::RunGame;
using e2e::Scratch;

namespace {

/// Frames of the trace lines for one event, in order.
std::vector<int> Frames(const e2e::Run& run, const std::string& event) {
    // Frame numbers keep trace order, so an event that fires twice on one frame appears twice.
    std::vector<int> out;
    for (const auto& l : run.Lines("event", event)) out.push_back(l["frame"]);
    return out;
}

/// Each letter dot of a level on the headless screen, by letter, as a script gives points (from the top left).
std::map<std::string, engine::Vec2> DotsOf(int level) {
    const e2e::OpenLevel opened(level);
    const float height = static_cast<float>(opened.runtime.screen().height);
    std::map<std::string, engine::Vec2> dots;
    for (const auto& d : game::VisibleLetterDots(opened.level.padDots))
        dots[d.letter] = {d.screen.x, height - d.screen.y};
    return dots;
}

/// "X Y" of a point, as a script line takes it.
std::string Point(engine::Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

/// "X Y" of each letter dot of Level 1.
std::map<std::string, std::string> Level1Dots() {
    std::map<std::string, std::string> out;
    for (const auto& [letter, at] : DotsOf(1)) out[letter] = Point(at);
    return out;
}

/// Script lines of a finger that goes down on the first letter's dot at `at` seconds and slides
/// straight from dot to dot over the rest, one move a frame for `secondsPerLetter` each, then lifts.
std::string StraightSwipe(const std::map<std::string, engine::Vec2>& dots, const std::string& word, double at,
                          double secondsPerLetter) {
    constexpr double kFrame = 1.0 / 60;
    const int moves = static_cast<int>(secondsPerLetter / kFrame);
    std::string out = "at " + std::to_string(at) + " down " + Point(dots.at(word.substr(0, 1))) + "\n";
    for (size_t k = 1; k < word.size(); ++k) {
        const engine::Vec2 a = dots.at(word.substr(k - 1, 1)), b = dots.at(word.substr(k, 1));
        for (int m = 1; m <= moves; ++m) {
            at += kFrame;
            out += "at " + std::to_string(at) + " move " + Point(a + (b - a) * (float(m) / float(moves))) + "\n";
        }
    }
    return out + "at " + std::to_string(at + kFrame) + " up " + Point(dots.at(word.substr(word.size() - 1))) + "\n";
}

/// The letters the pad took, in order.
std::string Letters(const e2e::Run& run) {
    std::string out;
    for (const auto& l : run.Lines("event", "OnNewLetter")) out += l["payload"].get<std::string>();
    return out;
}

}  // namespace

// One move from a dot straight onto the next: every dot the finger lands on is spelled.
TEST(WordFlow, ASwipeWithMovesFarApartSpellsEveryDot) {
    auto dots = Level1Dots();
    Scratch s;
    s.Write("play.script", "at 0.5 tap 270 480\nat 1 down " + dots["C"] + "\nat 1.1 move " + dots["A"] +
                               "\nat 1.2 move " + dots["T"] + "\nat 1.3 up " + dots["T"] + "\n");
    const auto run = RunGame(
        s, "--store " + s.Path("store.json") + " --level 1 --seed 1 --seconds 3 --script " + s.Path("play.script"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Letters(run), "CAT");
    EXPECT_EQ(run.Count("event", "OnCheeringText"), 1) << "CAT is accepted";
}

TEST(WordFlow, AListedWordIsCheckedOnceAndCommittedKeyByKey) {
    Scratch s;
    s.Write("play.script", "at 0.5 tap 270 480\nat 1 word CAT\n");
    const auto run = RunGame(
        s, "--store " + s.Path("store.json") + " --level 1 --seed 1 --seconds 4 --script " + s.Path("play.script"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.Count("event", "OnGameStart"), 1);

    std::vector<std::string> letters, sequence;
    for (const auto& l : run.trace) {
        if (!l.contains("event")) continue;
        const std::string e = l["event"];
        if (e == "OnNewLetter") letters.push_back(l["payload"]);
        if (e == "OnNewLetter" || e == "OnStopPlayer" || e == "OnCheckWord" || e == "OnCheeringText")
            sequence.push_back(e);
    }
    EXPECT_EQ(letters, (std::vector<std::string>{"C", "A", "T"}));
    EXPECT_EQ(sequence, (std::vector<std::string>{"OnNewLetter", "OnStopPlayer", "OnNewLetter", "OnStopPlayer",
                                                  "OnNewLetter", "OnStopPlayer", "OnCheckWord", "OnCheeringText"}));
    EXPECT_GE(run.Count("event", "OnUpdateLine"), 2);

    // Keys 0.5 s + 0.1 s × k after the lift, then the runner moves on: at 60 frames a second.
    const auto lift = Frames(run, "OnCheckWord");
    ASSERT_EQ(lift.size(), 1u);
    EXPECT_EQ(Frames(run, "OnNewInputKey"), (std::vector<int>{lift[0] + 30, lift[0] + 36, lift[0] + 42}));
    EXPECT_EQ(Frames(run, "OnMovePlayerStack"), (std::vector<int>{lift[0] + 30, lift[0] + 36, lift[0] + 42}));
    EXPECT_EQ(Frames(run, "OnMovePlayer"), std::vector<int>{lift[0] + 48});
}

TEST(WordFlow, AWordUsedBeforeOrNotListedIsRejected) {
    Scratch s;
    s.Write("play.script", "at 0.5 tap 270 480\nat 1 word CAT\nat 3 word CAT\nat 5 word TCA\n");
    const auto run = RunGame(
        s, "--store " + s.Path("store.json") + " --level 1 --seed 1 --seconds 7 --script " + s.Path("play.script"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.Count("event", "OnCheckWord"), 3);
    EXPECT_EQ(run.Count("event", "OnCheeringText"), 1);
    EXPECT_EQ(run.Count("event", "OnNewInputKey"), 3);
}

TEST(WordFlow, AWordThePadCannotSpellStopsTheScript) {
    Scratch s;
    s.Write("play.script", "at 0.5 tap 270 480\n# no Z on this pad\nat 1 word ZOO\n");
    const auto run = RunGame(
        s, "--store " + s.Path("store.json") + " --level 1 --seed 1 --seconds 3 --script " + s.Path("play.script"));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("play.script line 3: the pad cannot spell \"ZOO\""), std::string::npos) << run.output;
}

// Everyday words Level 12's pad spells are on its list: each one spelled is accepted and committed.
TEST(WordFlow, EverydayWordsOfLevel12AreAccepted) {
    const std::vector<std::string> words = {"HEART", "EARTH", "TRACE", "PATCH", "CARPET"};
    std::string script = "at 0.5 tap 270 480\n";
    for (size_t i = 0; i < words.size(); ++i) script += "at " + std::to_string(1 + 3 * i) + " word " + words[i] + "\n";
    Scratch s;
    s.Write("play.script", script);
    const auto run = RunGame(
        s, "--store " + s.Path("store.json") + " --level 12 --seed 1 --seconds 17 --script " + s.Path("play.script"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.Count("event", "OnCheckWord"), 5);
    EXPECT_EQ(run.Count("event", "OnCheeringText"), 5) << "every word accepted";
    EXPECT_EQ(run.Count("event", "OnNewInputKey"), 26) << "and committed letter by letter";
}

// A round dot takes the finger on its circle only: on Level 12 the straight slide from A to C passes
// beside H, outside its circle though inside its square, and PREACH is spelled as drawn.
TEST(WordFlow, AStraightSwipePastADotDoesNotTakeIt) {
    const auto dots = DotsOf(12);
    Scratch s;
    s.Write("play.script", "at 0.5 tap 270 480\n" + StraightSwipe(dots, "PREACH", 1, 0.15));
    const auto run = RunGame(
        s, "--store " + s.Path("store.json") + " --level 12 --seed 1 --seconds 3 --script " + s.Path("play.script"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Letters(run), "PREACH");
    EXPECT_EQ(run.Count("event", "OnCheeringText"), 1) << "PREACH is accepted";
}

// PLANE drawn 1 s after PLANET's lift goes down while PLANET's boxes are still coming (0.5 s + six
// tenths): the pad takes none of it, not even the LANE it slides over once PLANET is committed.
TEST(WordFlow, AWordBegunWhileThePadIsBusyTakesNothing) {
    const auto dots = DotsOf(9);
    constexpr double kLift = 1 + 5 * 0.15 + 1.0 / 60;  // PLANET's, from its down at 1 s
    Scratch s;
    s.Write("play.script", "at 0.5 tap 270 480\n" + StraightSwipe(dots, "PLANET", 1, 0.15) +
                               StraightSwipe(dots, "PLANE", kLift + 1, 0.15));
    const auto run = RunGame(
        s, "--store " + s.Path("store.json") + " --level 9 --seed 1 --seconds 5 --script " + s.Path("play.script"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Letters(run), "PLANETP") << "PLANE's press is offered and refused";
    EXPECT_EQ(run.Count("event", "OnStopPlayer"), 6);
    EXPECT_EQ(run.Count("event", "OnCheeringText"), 1) << "only PLANET has a verdict";
    EXPECT_EQ(run.Count("event", "OnNewInputKey"), 6);
}
