// The stats file's contents: what a reader takes and refuses, what a writer keeps of a newer game's,
// and the records of wins and bonus words, which never take anything back.
#include "game/core/Stats.h"

#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using nlohmann::json;

namespace {

using game::testing::GameTest;

// Malformed text throws here and does not reach the reader, so each refusal tested below is about
// the contents and not about the JSON syntax.
json Parse(const std::string& text) { return json::parse(text); }

}  // namespace

// A refusal comes back as an empty result plus a text that leads from the outer member to the
// inner one, such as: levels: "3": stars: and then the reason. PlayerStatsProblem has to give the
// same text for the same input.
TEST(PlayerStats, AReaderRefusesWhatNoGameWritesAndSaysWhere) {
    struct Case {
        const char* name;
        std::string text;
        const char* problem;
    };
    // Builds 1025 levels, one more than the limit, each of them valid alone, so that the number of
    // levels is the only thing left to refuse.
    std::string manyLevels = R"({"version": 1, "levels": {)";
    for (int n = 1; n <= 1025; ++n)
        manyLevels += (n > 1 ? "," : "") + ("\"" + std::to_string(n) + "\": {\"stars\": 1}");
    manyLevels += "}}";
    std::string manyWords = R"({"version": 1, "levels": {"2": {"bonusWords": [)";
    // Builds 65 different words: a letter that runs from A to Z, then one Z more for each full
    // round. 0 gives AZ, 26 gives AZZ and 64 gives MZZZ. They must differ, or the check for a word
    // given twice could answer first.
    for (int n = 0; n < 65; ++n)
        manyWords += (n ? ",\"" : "\"") + std::string(1, char('A' + n % 26)) + std::string(n / 26 + 1, 'Z') + "\"";
    manyWords += "]}}}";
    std::string manyDays = R"({"version": 1, "days": {)";
    // Builds 61 days, from 2027-01-02 to 2027-03-03, one more than are kept. Going through the day
    // number gives real dates across the ends of the months.
    for (int d = 1; d <= 61; ++d)
        manyDays +=
            (d > 1 ? "," : "") + ("\"" + game::DateOfDay(*game::DayNumber("2027-01-01") + d) + "\": {\"stars\": 1}");
    manyDays += "}}";
    // Many rows sit just past a limit: 1000001 levels, 86401 seconds where a day has 86400,
    // 2147483648 where a signed 32-bit number ends at 2147483647, a word of 17 letters and a name
    // of 33. When a limit changes, its row has to move with it.
    const Case cases[] = {
        {"no version", R"({"levels": {}})", "version: missing"},
        {"a version in words", R"({"version": "1"})", "version: not a whole number from 1"},
        {"version 0", R"({"version": 0})", "version: not a whole number from 1"},
        {"a newer game's", R"({"version": 2})", "version: 2, made by a newer game (this one reads 1)"},
        {"levels in a list", R"({"version": 1, "levels": []})", "levels: not an object"},
        {"level 0", R"({"version": 1, "levels": {"0": {}}})", "levels: \"0\" is not a level number from 1 to 1000000"},
        {"a leading zero", R"({"version": 1, "levels": {"03": {}}})", "levels: \"03\" is not a level number"},
        {"a sign", R"({"version": 1, "levels": {"+3": {}}})", "levels: \"+3\" is not a level number"},
        {"past the last level", R"({"version": 1, "levels": {"1000001": {}}})",
         "levels: \"1000001\" is not a level number"},
        {"more levels than any player has", manyLevels, "levels: more than 1024 levels"},
        {"a level that is a number", R"({"version": 1, "levels": {"3": 2}})", "levels: \"3\": not an object"},
        {"four stars", R"({"version": 1, "levels": {"3": {"stars": 4}}})",
         "levels: \"3\": stars: not a whole number from 0 to 3"},
        {"a share of a star", R"({"version": 1, "levels": {"3": {"stars": 1.5}}})", "stars: not a whole number"},
        {"stars far past 64 bits", R"({"version": 1, "levels": {"3": {"stars": 18446744073709551615}}})",
         "stars: not a whole number"},
        {"no time", R"({"version": 1, "levels": {"3": {"bestTime": 0}}})", "bestTime: not a time in seconds above 0"},
        {"a time in words", R"({"version": 1, "levels": {"3": {"bestTime": "12.5"}}})", "bestTime: not a time"},
        {"a time past a day", R"({"version": 1, "levels": {"3": {"bestTime": 86401}}})", "bestTime: not a time"},
        {"words in a string", R"({"version": 1, "levels": {"3": {"bonusWords": "ETA"}}})", "bonusWords: not a list"},
        {"a word in small letters", R"({"version": 1, "levels": {"3": {"bonusWords": ["eta"]}}})",
         "bonusWords: a word that is not 1 to 16 capitals"},
        {"an empty word", R"({"version": 1, "levels": {"3": {"bonusWords": [""]}}})", "bonusWords: a word that is not"},
        {"a word too long", R"({"version": 1, "levels": {"3": {"bonusWords": ["ABCDEFGHIJKLMNOPQ"]}}})",
         "a word that is not"},
        {"a word twice", R"({"version": 1, "levels": {"3": {"bonusWords": ["ETA", "ETA"]}}})", "bonusWords: ETA twice"},
        {"more words than a level has", manyWords, "bonusWords: more than 64 words"},
        {"replays below 0", R"({"version": 1, "replaysWon": -1})", "replaysWon: not a whole number from 0"},
        {"replays past 32 bits", R"({"version": 1, "replaysWon": 2147483648})",
         "replaysWon: not a whole number from 0"},
        {"days in a list", R"({"version": 1, "days": []})", "days: not an object"},
        {"a day that is no date", R"({"version": 1, "days": {"2027-02-30": {"stars": 1}}})",
         "days: \"2027-02-30\" is not a date YYYY-MM-DD"},
        {"a day before the first", R"({"version": 1, "days": {"1999-12-31": {}}})", "is not a date"},
        {"more days than are kept", manyDays, "days: more than 60 days"},
        {"a day's four stars", R"({"version": 1, "days": {"2027-01-05": {"stars": 4}}})",
         "days: \"2027-01-05\": stars: not a whole number"},
        {"a streak without its last day", R"({"version": 1, "streak": {"days": 3}})",
         "streak: a last day and a count of days go together"},
        {"a streak of no days", R"({"version": 1, "streak": {"last": "2027-01-05", "days": 0}})",
         "streak: days: not a whole number from 1"},
        {"a streak's day in numbers", R"({"version": 1, "streak": {"last": 20270105, "days": 2}})",
         "streak: last: not a date"},
        {"an authored level as the endless won", R"({"version": 1, "endlessWon": 12})",
         "endlessWon: not an endless level number from 13"},
        {"looks in a list", R"({"version": 1, "looks": ["green"]})", "looks: not an object"},
        {"a look that is a number", R"({"version": 1, "looks": {"runner": 3}})",
         "looks: runner: not a name of at most 32"},
        {"a look's long name", R"({"version": 1, "looks": {"boxes": ")" + std::string(33, 'x') + "\"}}",
         "looks: boxes: not a name"},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_FALSE(game::ReadPlayerStats(Parse(c.text), problem)) << c.name;
        // Looks for a part of the message, so a row may give just the telling piece; the whole
        // message is added to the output when the check fails.
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
        EXPECT_EQ(game::PlayerStatsProblem(Parse(c.text)), problem) << c.name;
    }
}

TEST(PlayerStats, AWriterSetsWhatItKnowsAndKeepsEveryOtherMember) {
    // Unknown members sit at several depths: medal inside a level, seed as the only content of
    // level 13, hat among the looks and daily at the top. Each has to come through the writing
    // below.
    const json file = Parse(R"({
        "version": 1,
        "levels": {"1": {"stars": 2, "bestTime": 13.5, "bonusWords": ["SAC"], "medal": "gold"},
                   "4": {"stars": 1},
                   "13": {"seed": 77}},
        "replaysWon": 4,
        "looks": {"runner": "green", "hat": "cap"},
        "daily": {"streak": 3}})");
    std::string problem;
    const auto read = game::ReadPlayerStats(file, problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(read->levels.size(), 2u) << "level 13 has nothing this game knows";
    EXPECT_EQ(read->Level(1), (game::LevelStats{2, 13.5, {"SAC"}}));
    EXPECT_EQ(read->Level(4).stars, 1);
    EXPECT_EQ(read->Level(9), game::LevelStats{}) << "a level not in the file";
    // Adds the stars of levels 1 to the given number: 2 for level 1 and 1 for level 4 make 3,
    // while stopping at level 3 leaves 2.
    EXPECT_EQ(read->TotalStars(12), 3);
    EXPECT_EQ(read->TotalStars(3), 2) << "levels 1 to 3";
    EXPECT_EQ(read->replaysWon, 4);
    EXPECT_EQ(read->looks, (game::ChosenLooks{"green", ""}));

    game::PlayerStats changed = *read;
    // Each change tries another path of the writer: a value replaced, a list emptied, a level
    // erased, a level added and a look cleared.
    changed.levels[1].stars = 3;
    changed.levels[1].bonusWords.clear();
    changed.levels.erase(4);
    changed.levels[2].bestTime = 20.25;
    changed.looks.runner.clear();
    // The writer works on the document it is given, so it has to start from the old file. Starting
    // from an empty object would lose medal, seed, hat and daily.
    json written = file;
    game::WritePlayerStats(changed, written);
    // A value that is back at its default loses its member: level 1 has no bonusWords, level 2 has
    // no stars, and runner is gone while hat stays. Level 4 goes entirely, as nothing unknown was
    // in it, while level 13 stays although the stats do not list it.
    EXPECT_EQ(written, Parse(R"({
        "version": 1,
        "levels": {"1": {"stars": 3, "bestTime": 13.5, "medal": "gold"},
                   "2": {"bestTime": 20.25},
                   "13": {"seed": 77}},
        "replaysWon": 4,
        "looks": {"hat": "cap"},
        "daily": {"streak": 3}})"));
    // Reading the written file gives the changed stats back exactly, so leaving out defaults loses
    // nothing.
    EXPECT_EQ(game::ReadPlayerStats(written, problem), changed);

    json fresh = json::object();
    game::WritePlayerStats(game::PlayerStats{}, fresh);
    EXPECT_EQ(fresh, Parse(R"({"version": 1})")) << "a new player's file says only its version";
}

TEST(PlayerStats, AFileKeepsTheLatestDaysRacedAndTheStreakBesideThem) {
    const int64_t first = *game::DayNumber("2027-01-01");
    game::PlayerStats stats;
    // The time marks the day: day d took 20 + d seconds, so the last one, d = 64 on 2027-03-06,
    // has 84.0.
    for (int64_t d = 0; d < 65; ++d) stats.days[first + d] = {1, 20.0 + double(d), {}};
    stats.streak = {first + 64, 9};
    stats.endlessWon = 15;
    json written = json::object();
    game::WritePlayerStats(stats, written);
    // Of the 65 days 60 remain. The five that go are 2027-01-01 to 2027-01-05, so the check below
    // looks at the newest day dropped.
    EXPECT_EQ(written["days"].size(), game::kMaxStatsDays);
    EXPECT_FALSE(written["days"].contains("2027-01-05")) << "the oldest days go first";
    EXPECT_EQ(written["days"]["2027-03-06"], Parse(R"({"stars": 1, "bestTime": 84.0})")) << "the latest day";
    EXPECT_EQ(written["streak"], Parse(R"({"last": "2027-03-06", "days": 9})"));
    EXPECT_EQ(written["endlessWon"], 15);
    std::string problem;
    // The writer's cut has to agree with the reader's limit, as a file with 61 days would be
    // refused on the next reading.
    const auto read = game::ReadPlayerStats(written, problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(read->days.size(), game::kMaxStatsDays);
    EXPECT_EQ(read->Level(game::LevelId::Daily(first + 64)).bestTime, 84.0);
    EXPECT_EQ(read->Level(game::LevelId::Daily(first)), game::LevelStats{}) << "dropped";
    EXPECT_EQ(read->streak, stats.streak);
    EXPECT_EQ(read->NextEndless(), 16);
    // With no endless level won, the next one is the first endless level and not 0 + 1.
    EXPECT_EQ(game::PlayerStats{}.NextEndless(), game::kFirstEndlessLevel);
    game::PlayerStats atTheLast;
    atTheLast.endlessWon = game::kLastEndlessLevel;
    // The step to the next level stops at the last one, which is then offered again.
    EXPECT_EQ(atTheLast.NextEndless(), game::kLastEndlessLevel) << "none past the last";
}

// A win counts only if the race won is today's own. It then adds 1 if the streak's last day was
// yesterday, changes nothing if it was today, and otherwise starts again at 1. For example, 4 days
// up to yesterday become 5, and 4 days up to the day before yesterday become 1.
TEST(PlayerStats, AStreakCountsTheDaysInARowOnWhichTheDaysOwnRaceWasWon) {
    const int64_t day = *game::DayNumber("2027-01-05");
    struct Case {
        const char* name;
        game::DayStreak before;
        int64_t won, today;
        game::DayStreak after;
    };
    const Case cases[] = {
        {"a first day", {}, day, day, {day, 1}},
        {"the day after", {day - 1, 4}, day, day, {day, 5}},
        {"the same day again", {day, 4}, day, day, {day, 4}},
        {"after a day missed", {day - 2, 4}, day, day, {day, 1}},
        {"an earlier day's race", {day - 1, 4}, day - 3, day, {day - 1, 4}},
        {"a later day's race", {day, 4}, day + 1, day, {day, 4}},
    };
    // AfterWin returns the new streak and leaves the old one as it was, so a caller has to store
    // the result.
    for (const Case& c : cases) EXPECT_EQ(c.before.AfterWin(c.won, c.today), c.after) << c.name;
    const game::DayStreak streak{day, 4};
    // The same stored streak reads differently as days pass: it holds on its last day and on the
    // day after, and counts as 0 from the second day on, without being rewritten.
    EXPECT_EQ(streak.On(day), 4);
    EXPECT_EQ(streak.On(day + 1), 4) << "today's race may still be won";
    EXPECT_EQ(streak.On(day + 2), 0) << "a day went by";
}

namespace {

// For the tests that go through the stored stats and not through a document in hand. The recording
// and reading functions take no file argument, so all calls within a test share one state. The
// constructor opens an empty scene before the test's body runs.
class StatsTest : public GameTest {
protected:
    StatsTest() {
        Open([](engine::Scene&) {});
    }
};

}  // namespace

TEST_F(StatsTest, AWinKeepsTheBestStarsAndTheBestTimeOfItsLevel) {
    struct Case {
        const char* name;
        game::LevelStats before;
        int stars;
        std::optional<double> seconds;
        game::LevelStats after;
    };
    // Stars and time improve separately, so the record may join two races: 3 stars in 30.5 s
    // followed by 1 star in 25.0 s gives 3 stars and 25.0 s. A time that is unknown or longer than
    // the file can hold is dropped, while the stars of that win still count.
    const Case cases[] = {
        {"a first win", {}, 2, 30.5, {2, 30.5, {}}},
        {"more stars, slower", {2, 30.5, {"ETA"}}, 3, 40.0, {3, 30.5, {"ETA"}}},
        {"fewer stars, faster", {3, 30.5, {}}, 1, 25.0, {3, 25.0, {}}},
        {"no time known", {1, 30.5, {}}, 1, std::nullopt, {1, 30.5, {}}},
        {"a time the file cannot hold", {1, std::nullopt, {}}, 1, 1e9, {1, std::nullopt, {}}},
        {"stars past three count as three", {}, 7, 12.0, {3, 12.0, {}}},
    };
    for (const Case& c : cases) {
        game::PlayerStats stats;
        stats.levels[5] = c.before;
        // Replaces the whole stored stats, so that neither the level's record nor the replay count
        // of the round before reaches this one.
        game::ChangeStats([&](game::PlayerStats& s) { s = stats; });
        game::RecordWin(5, c.stars, c.seconds, false);
        EXPECT_EQ(game::ReadStats().Level(5), c.after) << c.name;
        EXPECT_EQ(game::ReadStats().replaysWon, 0) << c.name;
    }
}

// The last argument marks a replay, and two of the three calls set it. The replays still count for
// their levels: level 7 has 1 star and level 3 keeps its 2 after a later win with 1, which makes 3
// in total.
TEST_F(StatsTest, AWinAfterTheLastLevelCountsAReplayWon) {
    game::RecordWin(7, 1, 30.0, true);
    game::RecordWin(3, 2, 20.0, true);
    game::RecordWin(3, 1, 25.0, false);
    const game::PlayerStats stats = game::ReadStats();
    EXPECT_EQ(stats.replaysWon, 2);
    EXPECT_EQ(stats.TotalStars(12), 3);
}

TEST_F(StatsTest, AGeneratedLevelsWinGoesToItsDayOrItsNumber) {
    const int64_t day = *game::DayNumber("2027-01-05");
    game::RecordWin(game::LevelId::Daily(day), 2, 21.5, false, day);
    // Won today, but it is the race of a week before: its stars are kept under its own day, and
    // the streak does not take it into account.
    game::RecordWin(game::LevelId::Daily(day - 7), 3, 30.0, false, day);
    game::RecordWin(14, 1, 40.0, false, day);
    // Won after level 14 on purpose: the stats keep the highest endless level, so 13 must not pull
    // the number back down.
    game::RecordWin(13, 2, 35.0, false, day);
    // The word joins the entry made by the day's win, whose stars and time stay as they were.
    EXPECT_TRUE(game::RecordBonusWord(game::LevelId::Daily(day), "ETA"));
    const game::PlayerStats stats = game::ReadStats();
    EXPECT_EQ(stats.Level(game::LevelId::Daily(day)), (game::LevelStats{2, 21.5, {"ETA"}}));
    EXPECT_EQ(stats.Level(game::LevelId::Daily(day - 7)).stars, 3);
    EXPECT_EQ(stats.Level(5), game::LevelStats{}) << "no authored level's";
    EXPECT_EQ(stats.streak, (game::DayStreak{day, 1})) << "only the day's own race counts";
    EXPECT_EQ(stats.endlessWon, 14) << "the highest won";
    EXPECT_EQ(stats.Level(14).stars, 1);
    // The stars won here belong to days and to levels 13 and 14, so none of them may reach the
    // total of the authored levels.
    EXPECT_EQ(stats.TotalStars(game::kAuthoredLevels), 0) << "the map's total is of the authored levels";
}

TEST_F(StatsTest, ABonusWordIsKeptOnceInTheOrderFound) {
    EXPECT_TRUE(game::RecordBonusWord(2, "ETA"));
    EXPECT_TRUE(game::RecordBonusWord(2, "SOT"));
    EXPECT_FALSE(game::RecordBonusWord(2, "ETA")) << "found before";
    EXPECT_TRUE(game::RecordBonusWord(3, "ETA")) << "another level's list";
    // The same rule as the reader's, 1 to 16 capitals, is applied before anything is stored;
    // otherwise one bad word would make the whole file unreadable later. The refused ones have
    // small letters, no letters, 17 letters or a space.
    for (const char* word : {"eta", "", "ABCDEFGHIJKLMNOPQ", "ET A"})
        EXPECT_FALSE(game::RecordBonusWord(2, word)) << word;
    // Level numbers outside 1 to 1000000 are turned away for the same reason.
    for (const int level : {0, -1, 1000001}) EXPECT_FALSE(game::RecordBonusWord(level, "ETA")) << level;
    // Holds each word once and in the order found, so the refused words and the repeated ETA left
    // no trace.
    EXPECT_EQ(game::BonusWordsFound(2), (std::vector<std::string>{"ETA", "SOT"}));
    EXPECT_EQ(game::BonusWordsFound(4), std::vector<std::string>{});
}

TEST_F(StatsTest, AFullListOrAFullFileTakesNoMore) {
    // Fills the list with different words that all begin with Z: 0 gives ZA, 25 gives ZZ and 26
    // gives ZZA. ETA is not among them, so its refusal comes from the full list and not from a
    // repeat.
    for (size_t i = 0; i < game::kMaxBonusWords; ++i)
        ASSERT_TRUE(game::RecordBonusWord(2, std::string(i / 26 + 1, 'Z') + char('A' + i % 26)));
    EXPECT_FALSE(game::RecordBonusWord(2, "ETA"));
    game::PlayerStats stats;
    for (int level = 1; level <= int(game::kMaxStatsLevels); ++level) stats.levels[level].stars = 1;
    // Replaces everything, including the full word list of level 2, with as many levels as the
    // file may hold and no words at all.
    game::ChangeStats([&](game::PlayerStats& s) { s = stats; });
    // The number itself is valid, but the level has no entry yet, and adding one would take the
    // file past what the reader accepts.
    EXPECT_FALSE(game::RecordBonusWord(int(game::kMaxStatsLevels) + 1, "ETA"));
    EXPECT_TRUE(game::RecordBonusWord(3, "ETA")) << "a level with stats has room in the file";
}
