// The word check on the lift, its half-second verdict, and the commit of an accepted word key by key.
#include "game/core/Palette.h"
#include "input_scene.h"

#include <cmath>

using game::PlayerController;
using game::testing::BusJournal;
using game::testing::PadLevel;
using game::testing::PadTest;
using Names = std::vector<std::string>;

namespace {

// All timing checks count in these steps: 0.5 s is 30 frames, and a tolerance of kFrame / 2 ties
// an entry to one particular frame.
constexpr double kFrame = 1.0 / 60.0;

// Each activeSelf() adds 0 or 1, so a result of 1 means exactly one picture of the set is up,
// whichever it is.
int CountShown(const std::vector<engine::Ref<engine::GameObject>>& pictures) {
    int n = 0;
    for (const auto& p : pictures) n += p->activeSelf();
    return n;
}

// The tests draw words through the PadTest helpers and then judge two things: the controller's
// public state right after the lift, and the journal of bus events with their times. Clearing the
// journal just before a word makes that word's lift the zero of the times that follow.
class WordCheckTest : public PadTest {
protected:
    // Takes the first "Check" entry, so a second lift without a Clear() in between does not move
    // the origin. With no lift at all it records a failure and returns 0, and the test runs on
    // with scene times instead of measured ones.
    [[nodiscard]] double LiftTime() const {
        for (const auto& e : journal.entries)
            if (e.what == "Check") return e.time;
        ADD_FAILURE() << "no lift";
        return 0;
    }
    /// Scene times of the entries named `what`, measured from the first lift.
    [[nodiscard]] std::vector<double> TimesOf(const std::string& prefix) const {
        std::vector<double> out;
        // rfind(prefix, 0) == 0 is a starts-with test, so "Key" gathers "Key:C", "Key:A" and
        // "Key:T" in the order they were raised.
        for (const auto& e : journal.entries)
            if (e.what.rfind(prefix, 0) == 0) out.push_back(e.time - LiftTime());
        return out;
    }
    // Reads the lists as they are now, and empty lists pass without a check. It therefore has to
    // run while the verdict is up, before the controller clears its lines and dots.
    static void ExpectColours(const PlayerController& w, engine::Color c, const std::string& what) {
        for (const auto& l : w.lines) EXPECT_EQ(l->GetComponent<engine::Image>()->color, c) << what << " line";
        for (const auto& d : w.selectedNodes) EXPECT_EQ(d->GetComponent<engine::Image>()->color, c) << what << " dot";
        EXPECT_EQ(w.currentwordtext->color, c) << what << " text";
    }
    // Asks for the instance on each call, because the tests that open several levels in a loop
    // would otherwise hold on to the stack of an earlier scene.
    [[nodiscard]] size_t Boxes() const { return game::StackManager::Instance()->boxList.size(); }

    // One journal serves the whole test, across all the levels it opens, which is why the loops
    // clear it in every pass.
    BusJournal journal;
};

}  // namespace

TEST_F(WordCheckTest, AWordIsAcceptedOnlyWhenItIsInTheListAsItIsAndNotUsedYet) {
    // The list is cut at the commas and nothing is trimmed: this text gives the six entries "CAT",
    // " DOG", "emu ", "cat", "" and "XO".
    OpenPad(PadLevel("CAT, DOG,emu ,cat,,XO", {"C", "A", "T"}));
    PlayerController& w = Words();
    struct Case {
        const char* word;
        bool accepted;
    };
    // In order: the used words accumulate.
    const Case cases[] = {
        {"CAT", true},  {"CAT", false}, {"cat", true}, {"Cat", false}, {"DOG", false}, {" DOG", true}, {"emu", false},
        {"emu ", true}, {"XO", true},   {"XO", false}, {"X", false},   {"", true},     {"", false},
    };
    // CheckWord is more than a query: a word it accepts is recorded as used, so the same call made
    // twice gives true and then false.
    for (const Case& c : cases) EXPECT_EQ(w.CheckWord(c.word), c.accepted) << '"' << c.word << '"';
    // Accepted words stand in the order of acceptance and rejected ones leave no trace. The empty
    // word counts here because the list has an empty entry; a lift with nothing selected does not
    // get this far, as ALiftWithNothingSelectedChecksNothing shows.
    EXPECT_EQ(w.typedWords, (Names{"CAT", "cat", " DOG", "emu ", "XO", ""}));
    EXPECT_EQ(game::LevelManager::Instance()->GetValidWords().size(), 6u) << "the list itself is never changed";
}

TEST_F(WordCheckTest, ARejectedWordShowsRedForHalfASecondThenLeavesAnEmptyShownPanel) {
    OpenPad(PadLevel("CAT", {"C", "A", "T"}));
    PlayerController& w = Words();
    // Spell ends with the lift unless it is passed false, so the verdict is already up when it
    // returns.
    Spell({"T", "A"});
    EXPECT_TRUE(w.isCheckingWord);
    EXPECT_EQ(CountShown(w.loseEmojis), 1);
    EXPECT_EQ(CountShown(w.winEmojis), 0);
    ExpectColours(w, engine::Color::Red(), "verdict");
    // Copies, because the controller empties both of its lists when the verdict ends. The copied
    // references still tell whether the objects live on: the lines are destroyed, the dots stay
    // and turn white.
    const std::vector<engine::Ref<engine::GameObject>> lines = w.lines;
    const std::vector<engine::Ref<engine::GameObject>> dots = w.selectedNodes;
    // A line joins two neighbouring letters, so a word of n letters has n - 1 lines, here 2 - 1.
    ASSERT_EQ(lines.size(), 1u);

    // 29 frames are 0.483 s, still inside the verdict; the single step after them reaches 0.5 s.
    Step(29);  // the verdict lasts until the first frame at or after 0.5 s
    EXPECT_TRUE(w.isCheckingWord);
    EXPECT_EQ(CountShown(w.loseEmojis), 1);
    Step();
    EXPECT_FALSE(w.isCheckingWord);
    EXPECT_EQ(CountShown(w.loseEmojis), 0);
    EXPECT_FALSE(lines[0]) << "connection lines are destroyed";
    for (const auto& d : dots) EXPECT_EQ(d->GetComponent<engine::Image>()->color, engine::Color::White());
    EXPECT_EQ(w.currentwordtext->color, engine::Color::White());
    EXPECT_EQ(w.currentWord, "");
    EXPECT_EQ(w.currentwordtext->text, "");
    EXPECT_EQ(w.currentlettersnbrtext->text, "0");
    EXPECT_TRUE(w.currentwordBG->activeSelf()) << "only a commit hides the panel";
    EXPECT_TRUE(w.selectedNodes.empty());
    EXPECT_TRUE(w.positions.empty());
    EXPECT_TRUE(w.lines.empty());
    EXPECT_EQ(journal.Count("Move"), 0) << "an empty stack: the runner stays where it stopped";
    EXPECT_EQ(journal.Count("Cheer"), 0);
    EXPECT_TRUE(journal.Names("Key").empty());

    // Cleared so that the next check can compare the whole journal: the press takes the letter and
    // stops the runner, then the lift asks for the check.
    journal.Clear();
    Tap(DotAt("C"));
    EXPECT_EQ(journal.Names(), (Names{"Letter:C", "Stop", "Check"})) << "the pad takes letters again";
}

TEST_F(WordCheckTest, CaseMattersBetweenTheListAndTheLabels) {
    OpenPad(PadLevel("CAT", {"c", "a", "t"}));
    // The labels are joined as they are written, so the word is "cat", which is not the listed
    // "CAT".
    Spell({"c", "a", "t"});
    EXPECT_EQ(CountShown(Words().loseEmojis), 1);
    EXPECT_EQ(Words().typedWords, Names{});
}

TEST_F(WordCheckTest, AnAcceptedWordIsCommittedOneKeyEveryTenthOfASecondAfterHalfASecond) {
    // One to four letters, so that the end of the commit is seen to move with the length of the
    // word.
    const std::vector<Names> words = {{"A"}, {"A", "T"}, {"C", "A", "T"}, {"T", "A", "C", "S"}};
    for (const Names& word : words) {
        std::string text;
        for (const auto& l : word) text += l;
        SCOPED_TRACE(text);
        // A new level for each word: the checks on typedWords and Boxes() below count from nothing
        // and would otherwise include the words before.
        OpenLevelAndStart(PadLevel("A,AT,CAT,TACS", {"C", "A", "T", "S"}));
        journal.Clear();
        PlayerController& w = Words();
        Spell(word);
        EXPECT_EQ(journal.Count("Cheer"), 1);
        EXPECT_EQ(CountShown(w.winEmojis), 1);
        EXPECT_EQ(CountShown(w.loseEmojis), 0);
        ExpectColours(w, engine::Color::Green(), "verdict");
        EXPECT_EQ(w.typedWords, Names{text}) << "used from the moment it is accepted";

        // For "CAT" the keys fall at 0.5, 0.6 and 0.7 s and the runner moves at 0.8 s; the extra
        // 0.2 s would let a surplus key or a second move show itself.
        StepSeconds(0.5 + 0.1 * double(word.size()) + 0.2);
        Names keys;
        for (const auto& l : word) keys.push_back("Key:" + l);
        EXPECT_EQ(journal.Names("Key"), keys);
        const std::vector<double> keyTimes = TimesOf("Key");
        ASSERT_EQ(keyTimes.size(), word.size());
        for (size_t k = 0; k < keyTimes.size(); ++k)
            EXPECT_NEAR(keyTimes[k], 0.5 + 0.1 * double(k), kFrame / 2) << "key " << k;
        // The move comes one full interval after the last key, not together with it: for "A" the
        // key is at 0.5 s and the move at 0.6 s.
        const std::vector<double> moves = TimesOf("Move");
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_NEAR(moves[0], 0.5 + 0.1 * double(word.size()), kFrame / 2);
        EXPECT_EQ(Boxes(), word.size());
        EXPECT_EQ(w.currentWord, "");
        EXPECT_EQ(w.currentwordtext->text, "");
        EXPECT_EQ(w.currentlettersnbrtext->text, "0");
        EXPECT_FALSE(w.currentwordBG->activeSelf()) << "a commit hides the panel";
        EXPECT_FALSE(w.isCheckingWord);
        EXPECT_EQ(CountShown(w.winEmojis), 0);
    }
}

TEST_F(WordCheckTest, TheCommitStartsInTheFrameTheVerdictEnds) {
    OpenLevelAndStart(PadLevel("AT", {"C", "A", "T"}));
    PlayerController& w = Words();
    Spell({"A", "T"});
    Step(29);
    EXPECT_TRUE(w.currentwordBG->activeSelf());
    EXPECT_TRUE(journal.Names("Key").empty());
    // This one frame ends the verdict, hides the panel and types the first key with its box.
    // isCheckingWord stays true, since it covers the commit as well as the verdict and keeps
    // further lifts out until the last key is done.
    Step();
    EXPECT_FALSE(w.currentwordBG->activeSelf());
    EXPECT_EQ(journal.Names("Key"), Names{"Key:A"});
    EXPECT_EQ(Boxes(), 1u);
    EXPECT_TRUE(w.isCheckingWord);
}

TEST_F(WordCheckTest, AWordIsAcceptedOnceThenRejectedAndTheRunnerStillMovesOn) {
    OpenLevelAndStart(PadLevel("CAT", {"C", "A", "T"}));
    PlayerController& w = Words();
    Spell({"C", "A", "T"});
    // The commit of three letters is over at 0.8 s, so the second try meets an idle pad and a
    // stack of three boxes.
    StepSeconds(1);
    ASSERT_EQ(Boxes(), 3u);
    journal.Clear();
    Spell({"C", "A", "T"});
    EXPECT_EQ(CountShown(w.loseEmojis), 1);
    EXPECT_EQ(journal.Count("Cheer"), 0);
    StepSeconds(0.6);
    EXPECT_TRUE(journal.Names("Key").empty());
    EXPECT_EQ(Boxes(), 3u);
    // A rejected word adds no box, yet the runner moves when the verdict ends because boxes remain
    // from the first word. With an empty stack the same rejection raises no move.
    EXPECT_EQ(TimesOf("Move").size(), 1u) << "the stack is not empty";
    EXPECT_NEAR(TimesOf("Move").at(0), 0.5, kFrame / 2);
}

TEST_F(WordCheckTest, ALiftDuringTheVerdictOrTheCommitIsIgnoredAndTheWordIsCommittedWhole) {
    // The times cover the stages in turn: 0.2 is inside the verdict, 0.5 the frame of the first
    // key, 0.65 between the second and third keys, and 0.75 after the last key but before the move
    // at 0.8.
    for (const double tapAt : {0.2, 0.5, 0.65, 0.75}) {
        SCOPED_TRACE(tapAt);
        OpenLevelAndStart(PadLevel("CAT", {"C", "A", "T", "S"}));
        journal.Clear();
        PlayerController& w = Words();
        Spell({"C", "A", "T"});
        StepSeconds(tapAt - kFrame);  // the tap's down lands in the frame at tapAt
        Tap(DotAt("S"));
        // The second lift does reach the bus; it is the controller that ignores it while
        // isCheckingWord is set.
        EXPECT_EQ(journal.Count("Check"), 2);
        EXPECT_EQ(CountShown(w.loseEmojis), 0) << "no second verdict";
        StepSeconds(1);
        EXPECT_EQ(journal.Names("Key"), (Names{"Key:C", "Key:A", "Key:T"}));
        EXPECT_EQ(Boxes(), 3u);
        EXPECT_EQ(journal.Count("Move"), 1);
        // One stop for each of C, A and T. A fourth would mean that S had been selected.
        EXPECT_EQ(journal.Count("Stop"), 3) << "the tapped letter was not taken";
        EXPECT_FALSE(w.isCheckingWord);
        EXPECT_EQ(w.currentWord, "");
        EXPECT_EQ(w.typedWords, Names{"CAT"});
    }
}

// A press that falls in a commit selects nothing; its lift, after the commit, has no word to check.
TEST_F(WordCheckTest, ALiftWithNothingSelectedChecksNothing) {
    // The first list has an empty entry and the second has none. An empty word sent to the check
    // would be accepted by one and rejected by the other, so both pictures and typedWords are
    // watched.
    for (const char* words : {"CAT,DOG,,SUN", "CAT"}) {
        SCOPED_TRACE(words);
        OpenLevelAndStart(PadLevel(words, {"C", "A", "T", "S"}));
        PlayerController& w = Words();
        Spell({"C", "A", "T"});
        // 0.6 s is the time of the second key, well before the commit ends at 0.8 s.
        StepSeconds(0.6);
        Pointer(engine::PointerInput::Kind::Down, DotAt("S"));  // during the commit: not taken
        StepSeconds(0.5);
        ASSERT_FALSE(w.isCheckingWord) << "the commit is over";
        journal.Clear();
        Pointer(engine::PointerInput::Kind::Up, DotAt("S"));
        EXPECT_FALSE(w.isCheckingWord);
        EXPECT_EQ(CountShown(w.winEmojis) + CountShown(w.loseEmojis), 0) << "no verdict";
        EXPECT_EQ(w.typedWords, Names{"CAT"}) << "the empty word is not taken";
        // The pad is not locked: the next word goes through at once.
        Spell({"S", "A", "T"});
        EXPECT_TRUE(w.isCheckingWord) << "the next lift is checked";
    }
}

// The finish line hides the pad under a finger that is still drawing: that word can never be lifted,
// and its first letter stopped the runner, so the level end drops it and lets the runner go on.
TEST_F(WordCheckTest, AWordStillBeingDrawnAtTheFinishLineIsDroppedAndTheRunnerGoesOn) {
    OpenLevelAndStart(PadLevel("CAT", {"C", "A", "T"}));
    PlayerController& w = Words();
    Spell({"C", "A", "T"});
    // The first word has to be committed in full, because a runner with an empty stack is not sent
    // on.
    StepSeconds(1);
    ASSERT_EQ(Boxes(), 3u);
    // false leaves the finger down: the letters are selected and the line is drawn, but no check
    // is asked for.
    Spell({"T", "A"}, false);
    ASSERT_EQ(w.lines.size(), 1u);
    const std::vector<engine::Ref<engine::GameObject>> dots = w.selectedNodes;
    journal.Clear();
    // No frame is stepped before the checks below, so the word has to be dropped and the runner
    // released within the raise itself.
    game::EventManager::OnLevelEnd.Raise();
    EXPECT_EQ(journal.Count("Move"), 1) << "the runner goes on";
    EXPECT_EQ(w.currentWord, "");
    EXPECT_TRUE(w.selectedNodes.empty());
    EXPECT_TRUE(w.lines.empty());
    EXPECT_FALSE(w.cursorlineobj);
    for (const auto& d : dots) EXPECT_EQ(d->GetComponent<engine::Image>()->color, engine::Color::White());
    EXPECT_FALSE(w.isCheckingWord);
}

// Under the mark the panel says why: a word accepted or found before, a word this level leaves out, a
// bonus word, two letters, or nothing for letters that make no word. The reason goes with the verdict.
TEST_F(WordCheckTest, ARefusalSaysWhetherTheWordWasUsedLeftOutTooShortOrABonusWord) {
    game::LevelData level = PadLevel("CAT", {"C", "A", "T", "S"});
    // A word can be off the list in two ways: excluded words are refused with a reason, while
    // otherWords earn the bonus mark.
    level.excluded = "SAT";
    level.otherWords = "ACT,CATS";
    OpenLevelAndStart(level);
    PlayerController& w = Words();
    struct Case {
        std::vector<std::string> word;
        const char* reason;
        const char* mark;
    };
    // The order of the rows matters, since all share one level: the second CAT and the second ACT
    // are refused as used only because an earlier row was taken.
    const Case cases[] = {
        {{"C", "A", "T"}, "", game::kAcceptedMark},
        {{"C", "A", "T"}, PlayerController::kAlreadyUsed, game::kRejectedMark},     // again
        {{"A", "C", "T"}, PlayerController::kBonusWord, game::kBonusMark},          // a real word, not on the list
        {{"A", "C", "T"}, PlayerController::kAlreadyUsed, game::kRejectedMark},     // found twice, counted once
        {{"S", "A", "T"}, PlayerController::kNotInThisLevel, game::kRejectedMark},  // left out on purpose
        {{"T", "C", "A"}, "", game::kRejectedMark},                                 // no word
        {{"A", "T"}, PlayerController::kTooShort, game::kRejectedMark},
        {{"A"}, "", game::kRejectedMark},
        {{"C", "A", "T", "S"}, PlayerController::kBonusWord, game::kBonusMark},
    };
    for (const Case& c : cases) {
        Spell(c.word);
        EXPECT_EQ(w.verdictReason->text, c.reason) << w.currentWord;
        EXPECT_EQ(w.verdictMark->text, c.mark) << w.currentWord;
        // Half a second ends the verdict. For the accepted CAT the commit then runs on, so the
        // loop below waits for isCheckingWord to fall before the next word is spelled.
        StepSeconds(0.5);
        EXPECT_EQ(w.verdictReason->text, "") << "the reason goes with the verdict";
        while (w.isCheckingWord) Step();
    }
    // ACT was spelled twice and stands here once.
    EXPECT_EQ(w.bonusWords, (Names{"ACT", "CATS"}));
    EXPECT_EQ(w.typedWords, (Names{"CAT"})) << "a bonus word is not a word of the list";
}

// A bonus word is told apart only by its look: it makes no boxes, and what it raises on the bus from
// the lift on, and when, is what a word that is no word raises.
TEST_F(WordCheckTest, ABonusWordGoesTheWayOfARefusedWordInItsOwnColour) {
    std::vector<std::vector<std::string>> journals;
    // Both words use the same three letters, one as a bonus word and one as no word, so their
    // journals can be compared entry by entry.
    for (const std::vector<std::string>& word : {std::vector<std::string>{"A", "C", "T"}, {"T", "C", "A"}}) {
        game::LevelData level = PadLevel("CAT", {"C", "A", "T"});
        level.otherWords = "ACT";
        OpenLevelAndStart(level);
        PlayerController& w = Words();
        // Gives the stack its boxes first, so that a move follows the verdict and its frame is
        // part of the comparison.
        Spell({"C", "A", "T"});
        StepSeconds(1);
        journal.Clear();
        const size_t boxes = Boxes();
        Spell(word);
        const bool bonus = word.front() == "A";
        if (bonus) ExpectColours(w, game::kStandardPalette.bonus, "bonus");
        StepSeconds(1);
        EXPECT_EQ(Boxes(), boxes) << "no boxes";
        // Entries before the lift are left out because they name the letters, which come in a
        // different order in the two words. Times become whole frames, so 0.5 s reads "at frame
        // 30" and rounding in the scene clock cannot make equal journals differ.
        std::vector<std::string> entries;
        for (const auto& e : journal.entries)
            if (e.time >= LiftTime())
                entries.push_back(e.what + " at frame " + std::to_string(std::lround((e.time - LiftTime()) / kFrame)));
        journals.push_back(entries);
        EXPECT_EQ(w.bonusWords.size(), bonus ? 1u : 0u);
    }
    // Two empty journals would also be equal, so the first must hold something for the comparison
    // to mean anything.
    ASSERT_FALSE(journals[0].empty());
    EXPECT_EQ(journals[0], journals[1]);
}
