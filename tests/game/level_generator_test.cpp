// Generated levels: every one the game makes passes the level check and keeps the generator's word
// and pad rules; the same seed makes the same file; the word list, dates and ring reading hold.
#include "game/core/LevelManager.h"
#include "game/level/ContentDir.h"
#include "game/level/GeneratedLevels.h"
#include "game/level/LevelCheck.h"
#include "game/level/LevelGenerator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using game::GenerateLevel;
using game::WordList;

// Read from the content directory on the first call and shared by the tests after that; const, so
// no test can change it for another.
const WordList& ContentWords() {
    static const WordList words = WordList::Read(game::ContentDir());
    return words;
}

// Empty text returns no words without asking SplitWords, so a level that excludes nothing gives
// the loops nothing to check.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    if (!text.empty()) game::LevelManager::SplitWords(text, out);
    return out;
}

TEST(LevelGenerator, AThousandSeedsAllPassTheLevelCheckAndListEveryCommonWordTheirPadSpells) {
    for (uint64_t seed = 1; seed <= 1000; ++seed) {
        // The remainder runs from 0 to kHardestDifficulty - 1, so adding 1 walks through all the
        // difficulties in turn.
        const int difficulty = 1 + static_cast<int>(seed % game::kHardestDifficulty);
        const game::GeneratedLevel made = GenerateLevel(ContentWords(), seed, difficulty, "generated", difficulty);
        // The file as a player's game would read it, not the generator's own copy.
        const game::LevelData level = game::ParseLevel(made.text, "generated", difficulty);
        const std::string where = "seed " + std::to_string(seed) + " difficulty " + std::to_string(difficulty);
        for (const game::LevelProblem& p : game::CheckLevel(level)) ADD_FAILURE() << where << ": " << p.text;
        ASSERT_GE(level.pad.letters.size(), 4u) << where;
        ASSERT_LE(level.pad.letters.size(), WordList::kLongestWord) << where;
        const std::vector<std::string> words = Split(level.words), excluded = Split(level.excluded);
        EXPECT_GE(words.size(), 8u) << where;
        // The set drops repeats, so a size below that of the list means a word was listed twice.
        // It also serves the lookups below.
        const std::set<std::string> listed(words.begin(), words.end());
        EXPECT_EQ(listed.size(), words.size()) << where << ": a word listed twice";
        std::string padText;
        for (const std::string& l : level.pad.letters) padText += l;
        game::LetterCounts pad{};
        ASSERT_TRUE(game::CountLetters(padText, pad)) << where;
        const uint32_t padBits = game::LetterBits(pad);
        for (const game::ListedWord& w : ContentWords().words()) {
            // The bits tell only which letters occur and rule out most words cheaply; the counts
            // settle the rest. A pad with a single T and a single O has all the letters of "TOOT",
            // but not enough of them.
            const bool spelled = (w.bits & ~padBits) == 0 && game::Within(w.letters, pad);
            // Checked both ways: a common word the pad spells has to be listed, and one it cannot
            // spell must not be.
            EXPECT_EQ(listed.count(w.text) == 1, spelled) << where << ": " << w.text;
            // Words of three or four letters may be read along the ring; from five letters on that
            // would give the word away.
            if (spelled && w.text.size() >= 5) {
                EXPECT_FALSE(game::RingSpells(level.pad.letters, w.text)) << where << ": the ring reads " << w.text;
            }
        }
        // An excluded word has to be one the player could really spell on this pad, and it may not
        // stand on the list as well.
        for (const std::string& w : excluded)
            EXPECT_TRUE(game::Spellable(level.pad.letters, w) && !listed.count(w)) << where << ": " << w;
        if (::testing::Test::HasFailure()) return;  // one level's problems are enough to read
    }
}

TEST(LevelGenerator, TheSameSeedMakesTheSameFileAndAnotherSeedOrDifficultyAnotherLevel) {
    const std::string a = GenerateLevel(ContentWords(), 77, 6, "a", 6).text;
    // The level number differs too, 9 against 6, so neither name nor number has a part in the
    // text.
    EXPECT_EQ(GenerateLevel(ContentWords(), 77, 6, "b", 9).text, a);  // the name is not in the file
    EXPECT_NE(GenerateLevel(ContentWords(), 78, 6, "a", 6).text, a);
    EXPECT_NE(GenerateLevel(ContentWords(), 77, 7, "a", 7).text, a);
    // Difficulties beyond the authored levels' are theirs.
    EXPECT_EQ(GenerateLevel(ContentWords(), 5, 40, "a", 6).text, GenerateLevel(ContentWords(), 5, 12, "a", 6).text);
    // Difficulties outside the range are brought to its nearest end: 40 gives the level of 12, and
    // -3 the level of 1.
    EXPECT_EQ(GenerateLevel(ContentWords(), 5, -3, "a", 6).text, GenerateLevel(ContentWords(), 5, 1, "a", 6).text);
}

TEST(LevelGenerator, TheLevelPlayedIsTheFileReadBackWithItsHash) {
    const game::GeneratedLevel made = GenerateLevel(ContentWords(), 3, 12, "Level13", 13);
    const game::LevelData read = game::ParseLevel(made.text, "Level13", 13);
    // Compared without a tolerance: the level handed back has to carry the very values that
    // reading its text gives, not nearly the same ones.
    EXPECT_EQ(made.level.words, read.words);
    EXPECT_EQ(made.level.ai.speed, read.ai.speed);
    EXPECT_EQ(made.level.player.levelEnd.end, read.player.levelEnd.end);
    EXPECT_EQ(made.level.number, 13);
    EXPECT_NE(made.level.textHash, 0u);
}

TEST(LevelGenerator, AWordListTooSmallForAnyLevelIsSaidSo) {
    // One word of three letters cannot meet the eight words and four dots that the levels above
    // are held to, so no attempt can succeed.
    const WordList few = WordList::Parse("0CAT\n", "", "few.txt");
    try {
        (void)GenerateLevel(few, 1, 1, "Level13", 13);
        FAIL() << "a level of one word";
    } catch (const game::LevelFileError& e) {
        // The message has to name both the level and the seed; what follows them is left open.
        EXPECT_NE(std::string(e.what()).find("Level13: no level of seed 1"), std::string::npos) << e.what();
    }
}

TEST(WordList, ReadsFrontCodedWordsAndRefusesABrokenFileNamingWhere) {
    // The digit says how many letters are kept from the word before: 0CAR is CAR, 3T is CAR + T,
    // 2T is CA + T, and 0DOG starts afresh. This works because the words are in alphabetical
    // order.
    const WordList list = WordList::Parse("0CAR3T2T0DOG\n", "RAT,DOG", "w.txt");
    ASSERT_EQ(list.words().size(), 4u);
    EXPECT_EQ(list.words()[1].text, "CART");
    EXPECT_EQ(list.words()[2].text, "CAT");
    // The counts are indexed from 'A', so G is entry 6, and DOG has one.
    EXPECT_EQ(list.words()[3].letters[static_cast<size_t>('G' - 'A')], 1);
    ASSERT_EQ(list.excluded().size(), 2u);
    // The text gave RAT before DOG, so the excluded words come back sorted. DOG may stand in both
    // lists at this stage.
    EXPECT_EQ(list.excluded()[0].text, "DOG");

    // Bytes count from 0 and words from 1. "0CAT5S" asks for five letters of a word that has
    // three; "0CAT3" keeps all of CAT and adds nothing, so a repeated word counts as out of order.
    const struct {
        const char* common;
        const char* excluded;
        const char* message;
    } broken[] = {
        {"CAT", "", "w.txt: at byte 0: expected the digit that begins a word"},
        {"0CAT5S", "", "w.txt: at byte 4: shares more letters than the word before has"},
        {"0DOG0CAT", "", "w.txt: word 2 \"CAT\": out of order"},
        {"0CAT3", "", "w.txt: word 2 \"CAT\": out of order"},
        {"0CATs", "", "w.txt: at byte 4: expected the digit"},
        {"0AARDVARKS", "", "w.txt: word 1 \"AARDVARKS\": expected 3 to 8 letters"},
        {"0CAT", "DO G", "w.txt (excluded): word 1 \"DO G\": expected capitals A to Z only"},
    };
    for (const auto& b : broken) {
        try {
            (void)WordList::Parse(b.common, b.excluded, "w.txt");
            ADD_FAILURE() << b.common << " was read";
        } catch (const game::LevelFileError& e) {
            // Only the start of the message is compared, so a row may stop early, as "expected the
            // digit" does.
            EXPECT_EQ(std::string(e.what()).rfind(b.message, 0), 0u) << e.what();
        }
    }
}

TEST(LevelGenerator, ARingReadsFromAnyDotInEitherDirection) {
    const std::vector<std::string> pad = {"T", "E", "R", "A", "P"};
    const struct {
        const char* word;
        bool spelled;
    } cases[] = {{"TERAP", true},  {"RAPTE", true},   {"PARET", true}, {"ETPAR", true},
                 {"TAPER", false}, {"TERAPS", false}, {"", false}};
    // RAPTE runs forward past the end, from P to T, and PARET and ETPAR run backward. TAPER has
    // the right letters, but T and A are not neighbours on the ring; TERAPS is longer than the
    // ring.
    for (const auto& c : cases) EXPECT_EQ(game::RingSpells(pad, c.word), c.spelled) << c.word;
}

TEST(GeneratedLevels, DatesAreCalendarDaysAndTheWeekGrowsHarder) {
    EXPECT_EQ(game::DayNumber("1970-01-01"), std::nullopt);  // before the first day a race can name
    // Days are counted from 1970, but the accepted range begins at 2000-01-01, day 10957;
    // 1999-12-31 is refused below.
    EXPECT_EQ(game::DayNumber("2000-01-01"), 10957);
    EXPECT_EQ(game::DayNumber("2024-02-29"), 19782);
    EXPECT_EQ(game::DayNumber("9999-12-31"), 2932896);
    // The form is strict as well as the calendar: two digits for month and day, hyphens between,
    // no sign and no trailing space.
    for (const char* bad : {"2023-02-29", "2027-13-01", "2027-00-10", "2027-04-31", "2027-1-05", "2027/01/05",
                            "20270105", "1999-12-31", "2027-01-05 ", "+027-01-05"})
        EXPECT_EQ(game::DayNumber(bad), std::nullopt) << bad;
    // There and back again, with the first and last accepted days and a leap day among them.
    for (const int64_t day : {10957, 19782, 20823, 2932896}) EXPECT_EQ(game::DayNumber(game::DateOfDay(day)), day);
    EXPECT_EQ(game::DateOfDay(20823), "2027-01-05");
    EXPECT_EQ(game::DailyFileName(20823), "daily/2027-01-05.json");
    // 2027-01-04 is a Monday, 2027-01-10 a Sunday.
    EXPECT_EQ(game::DailyDifficulty(*game::DayNumber("2027-01-04")), 5);
    EXPECT_EQ(game::DailyDifficulty(*game::DayNumber("2027-01-10")), 11);
    EXPECT_NE(game::DailySeed(20823), game::DailySeed(20824));
}

TEST(GeneratedLevels, EndlessLevelsGrowToLevelTwelvesDifficultyAndStayThere) {
    // The difficulty is the number less 4, held at 12: 15 gives 11, 16 gives 12, and 5000 still
    // gives 12.
    const struct { int number, difficulty; } cases[] = {{13, 9}, {14, 10}, {15, 11}, {16, 12}, {17, 12}, {5000, 12}};
    for (const auto& c : cases) EXPECT_EQ(game::EndlessDifficulty(c.number), c.difficulty) << c.number;
    EXPECT_NE(game::EndlessSeed(13), game::EndlessSeed(14));
}

}  // namespace

namespace {

TEST(GeneratedLevels, TheVouchedDaysFileKeepsWellFormedLinesOnlyAndADayIsRacedAtItsVouchedSeed) {
    const std::string path = ::testing::TempDir() + "vouched-days.txt";
    {
        // The block closes the stream at its end, so the lines are on disk before ReadVouchedDays
        // opens the file.
        std::ofstream out(path);
        out << "# a note\n"
               "2027-01-05 0\n"
               "2027-01-06 3\n"
               "2027-01-07 16\n"  // more retries than a vouch makes
               "2027-02-30 1\n"   // no such day
               "2027-01-08 -1\n"
               "2027-01-09\n"
               "2027-01-10 2 and more\n"
               "2027-01-11 15\n";
    }
    const auto days = game::ReadVouchedDays(path);
    // 15 is kept and 16 is not. A line with words after the number is dropped whole, not read as
    // 2.
    const std::map<int64_t, int> expected = {
        {*game::DayNumber("2027-01-05"), 0}, {*game::DayNumber("2027-01-06"), 3}, {*game::DayNumber("2027-01-11"), 15}};
    EXPECT_EQ(days, expected);
    // A path with no file gives an empty map, not an exception.
    EXPECT_TRUE(game::ReadVouchedDays(path + ".missing").empty());

    const int64_t day = *game::DayNumber("2027-01-06");
    const game::GeneratedLevel raced = game::DailyLevel(ContentWords(), days, day, 0);
    // The number beside the day picks the retry: 3 means the seed is RetrySeed of the day's own
    // seed and 3. The difficulty still follows from the day. "x" and 0 do not matter, since name
    // and number are not in the text.
    EXPECT_EQ(raced.text, GenerateLevel(ContentWords(), game::RetrySeed(game::DailySeed(day), 3),
                                        game::DailyDifficulty(day), "x", 0)
                              .text);
    EXPECT_EQ(raced.level.file, "daily/2027-01-06.json");
    // A day that is not vouched for is played at its plain daily seed.
    EXPECT_EQ(game::DailyLevel(ContentWords(), {}, day, 0).text,
              GenerateLevel(ContentWords(), game::DailySeed(day), game::DailyDifficulty(day), "x", 0).text);

    // What WriteVouchedDays writes reads back the same.
    ASSERT_TRUE(game::WriteVouchedDays(path, days));
    EXPECT_EQ(game::ReadVouchedDays(path), days);
}

TEST(GeneratedLevels, TheContentShipsSixtyVouchedDaysInARow) {
    const auto days = game::ReadVouchedDays(game::ContentDir() + "/" + game::kVouchedDaysFile);
    ASSERT_GE(days.size(), 60u);
    // The days are the map's keys, sorted and unique, so the span from first to last equals the
    // count only when no day between is left out. The ASSERT above also keeps begin and rbegin off
    // an empty map.
    EXPECT_EQ(days.rbegin()->first - days.begin()->first + 1, static_cast<int64_t>(days.size()));
}

}  // namespace
