// The level linter accepts a good level and names the field and the problem of each broken one.
#include "tools/lint/LevelLint.h"

#include "engine/core/log.h"
#include "game/level/CameraData.h"
#include "game/level/ContentDir.h"
#include "game/level/LevelCheck.h"
#include "tools/lint/FillWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include <unistd.h>

namespace {

// Both lists are loaded on the first call and kept for the rest of the run: `all` decides what is
// a word, `common` which words a level may not leave off without excluding them.
const tools::WordLists& Words() {
    static const tools::WordLists lists{tools::Dictionary::Load(tools::kDefaultDictionary),
                                        tools::Dictionary::Load(tools::kDefaultCommonWords)};
    return lists;
}

std::string Data(const std::string& name) { return std::string(SPELLRACE_TEST_DATA) + "/" + name; }

}  // namespace

TEST(LevelLint, GoodLevelsHaveNoProblems) {
    // These two stop the test at once: without the lists, the word problems reported below would
    // say nothing about the levels.
    ASSERT_FALSE(Words().all.empty()) << "the word list (wamerican) is missing";
    ASSERT_FALSE(Words().common.empty()) << "the common word list (wamerican-small) is missing";
    // The second comes to rest 0.04 past the start of its tile: the tile covers every spot of the stop.
    for (const char* file : {"levels-good.json", "levels-good-tile-from-rest.json"})
        EXPECT_EQ(tools::LintLevelFile(Data(file), 1, Words()), std::vector<std::string>{}) << file;
}

// The upper bound is fixed, so a level added to the content folder is covered once 12 is raised
// here and in the --fill test below.
TEST(LevelLint, EveryContentLevelHasNoProblems) {
    for (int n = 1; n <= 12; ++n) {
        const std::string file = game::ContentDir() + "/levels/Level" + std::to_string(n) + ".json";
        EXPECT_EQ(tools::LintLevelFile(file, n, Words()), std::vector<std::string>{}) << file;
    }
}

// The game refuses a level it cannot play to an end, with the linter's message for it. What the game
// plays as written (unusual words and letters, matched as they are) only the linter names, and
// the game warns of it once, naming the file.
TEST(LevelLint, BrokenLevelsAreNamedWithFieldAndProblemAndTheGameRefusesThoseThatCannotEnd) {
    // Refuses: LoadLevelFile throws LevelFileError. Warns: it loads the level and keeps the
    // problem in playedProblems.
    enum class Game { Refuses, Warns, Plays };  ///< Plays: the rule is the linter's alone (the dictionary)
    struct Case {
        const char* file;
        // A part of the problem text, found anywhere in it, so it may stop before details that are
        // not the point of the case.
        const char* message;
        Game game;
    };
    const Case cases[] = {
        {"not-json", "(top level): not valid JSON", Game::Refuses},
        {"unknown-field", "colour: unknown field", Game::Refuses},
        {"wrong-type", "player.speed: expected a number", Game::Refuses},
        {"missing-field", "player.finish: missing", Game::Refuses},
        {"long-letter", "pad.letters[0]: expected exactly one character", Game::Refuses},
        {"long-ramp-letter", "ramp.letters[0]: expected exactly one character", Game::Refuses},
        {"not-spellable", "words[1] \"TACT\": cannot be spelled from the pad", Game::Warns},
        {"not-a-word", "words[1] \"TCA\": not in the dictionary", Game::Plays},
        {"duplicate-word", "words[2] \"CAT\": appears twice", Game::Warns},
        {"empty-word", "words[1] \"\": empty word", Game::Warns},
        {"blank-word", "words[1] \" ACT\": expected capital letters only", Game::Warns},
        {"small-letters", "pad.letters[0]: expected one capital letter, got \"c\"", Game::Warns},
        {"one-letter-word", "words[1] \"A\": a word needs two letters or more", Game::Warns},
        {"no-word-spelled", "words: the pad spells none of them", Game::Refuses},
        {"impassable", "player.obstacles: the obstacle at z 10", Game::Refuses},
        {"end-off-bonus", "ai.levelEnd.bonus: a run with", Game::Refuses},
        // The runner rests from 11.32 to 11.42 before the wall at 12.02; the tile ends at 11.33.
        {"rest-past-tile", "player.levelEnd.bonus: a run with 0 boxes comes to rest at z 11.32", Game::Refuses},
        {"duplicate-field", "player.obstacles[0].nbrboxes: appears twice", Game::Refuses},
        {"too-fast", "ai.speed: must be below 7 (a faster runner passes obstacles unseen)", Game::Refuses},
        {"overlapping-dots", "pad.layout[1]: the dot of \"A\" overlaps the dot of \"C\" at pad.layout[0]",
         Game::Refuses},
        {"dot-over-shuffle",
         "pad.layout[2]: the dot of \"T\" overlaps the shuffle button in the pad's lower right corner", Game::Refuses},
        {"finish-at-start", "player.finish: the finish line must lie ahead of the runner's start", Game::Refuses},
        {"stars-beyond-the-diamonds",
         "stars.diamonds: 2 diamonds, but the player's track has 1 (the third star could never be earned)",
         Game::Warns},
        {"stars-beyond-the-rival",
         "stars.margin: 21 boxes, but the rival's whole track is 20 (the second star could never be earned)",
         Game::Warns},
        {"stars-margin-zero", "stars.margin: must be from 1 to 1000000", Game::Refuses},
    };
    std::vector<std::string> warnings;
    // Declared after `warnings`, which its callback writes to, so the sink is gone before the
    // vector is. Messages of other log levels are passed over.
    const engine::LogSinkScope sink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string file = Data(std::string("levels-broken/") + c.file + ".json");
        const auto problems = tools::LintLevelFile(file, 1, Words());
        // A problem counts when it starts with the file's path and contains the expected message;
        // rfind with position 0 matches only at the start.
        const auto named = [&](const std::string& p) {
            return p.find(c.message) != std::string::npos && p.rfind(file, 0) == 0;
        };
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), named))
            << (problems.empty() ? "no problem" : problems[0]);
        // Both outcomes are checked: if loading returns, the case must not be Refuses; if it
        // throws, it must be.
        try {
            const game::LevelData level = game::LoadLevelFile(file, 1);
            EXPECT_NE(c.game, Game::Refuses) << "the game plays it";
            // Holds both ways: a Warns case must have its problem here, and a Plays case such as
            // "TCA" must not, since its rule needs the dictionary.
            EXPECT_EQ(std::any_of(level.playedProblems.begin(), level.playedProblems.end(), named),
                      c.game == Game::Warns);
            // Loading or an earlier case may have logged; what is counted next comes from
            // WarnOfPlayedProblems alone.
            warnings.clear();
            game::WarnOfPlayedProblems({level});
            if (c.game == Game::Warns) {
                ASSERT_EQ(warnings.size(), 1u);
                EXPECT_EQ(warnings[0].rfind(level.playedProblems[0], 0), 0u) << warnings[0];
            }
        } catch (const game::LevelFileError& e) {
            EXPECT_EQ(c.game, Game::Refuses) << "the game refuses it: " << e.what();
            EXPECT_TRUE(named(e.what())) << e.what();
            // Stricter than `named`: the exception's whole text must equal one of the linter's
            // problems.
            EXPECT_NE(std::find(problems.begin(), problems.end(), e.what()), problems.end())
                << "the linter words it so: " << e.what();
        }
    }
}

// A word is spelled when the pad holds each of its letters as many times as it has them: a dot
// is used once, a letter may take several bytes, and a pad may have more dots than any level's.
TEST(LevelCheck, AWordIsSpellableWhenThePadHoldsEachOfItsLettersOftenEnough) {
    // The bytes C3 89 are É in UTF-8: two bytes but one pad entry, so the first byte alone matches
    // no dot.
    const std::vector<std::string> cats = {"C", "A", "T", "S"}, twoAs = {"A", "B", "A"}, accented = {"\xC3\x89", "A"};
    const std::vector<std::string> forty(40, "A");
    const struct {
        const std::vector<std::string>& pad;
        std::string word;
        bool spellable;
    } cases[] = {
        {cats, "CATS", true},
        {cats, "TACT", false},  // one T
        {cats, "DOG", false},
        {cats, "", true},
        {twoAs, "ABA", true},
        {twoAs, "AAA", false},
        {accented,
         "\xC3\x89"
         "A",
         true},
        {accented, "\xC3\x89\xC3\x89", false},
        {accented, "\xC3", false},  // a letter's first byte alone
        {forty, std::string(40, 'A'), true},
        {forty, std::string(41, 'A'), false},
    };
    // AAA fails on the pad A B A because two As cannot serve three. The empty word passes, as it
    // needs no dot; the linter names an empty entry by a rule of its own.
    for (const auto& c : cases)
        EXPECT_EQ(game::Spellable(c.pad, c.word), c.spellable) << c.word << " from " << c.pad.size() << " dots";
}

namespace {

/// The comma-separated `list` without `word`.
std::string Without(const std::string& list, const std::string& word) {
    std::string out;
    size_t from = 0;
    // The <= lets the last entry through, where `comma` is the list's size. With "CAT,TEA" the
    // entries are cut at 3 and 7, then `from` becomes 8 and the loop ends.
    while (from <= list.size()) {
        const size_t comma = std::min(list.find(',', from), list.size());
        const std::string entry = list.substr(from, comma - from);
        // Whole entries are compared, so taking out TEA leaves TEAR, and a repeated word goes each
        // time it occurs. The comma is put before an entry once `out` holds something, so removing
        // the first or last word leaves no stray comma.
        if (entry != word) out += (out.empty() ? "" : ",") + entry;
        from = comma + 1;
    }
    return out;
}

}  // namespace

// Level 12's pad (A C E H P R T) spells HEART, TARP and many more: each edit below breaks one word or
// pad rule.
TEST(LevelLint, WordListsTakeEveryCommonWordAndKnowTheOtherRealOnes) {
    struct Case {
        const char* what;
        // A plain function pointer, which lambdas convert to as long as they capture nothing; the
        // level to change comes in as the argument.
        void (*edit)(game::LevelData&);
        const char* problem;  ///< the one problem expected, after the file name; "" for none
    };
    // An edit may break one rule at most, as the test accepts a single problem. The ring is read
    // both ways and across its end: H C P R T A E read backwards from C gives C H E A T.
    const Case cases[] = {
        {"a common word left off", [](game::LevelData& l) { l.words = Without(l.words, "HEART"); },
         "words: \"HEART\" is missing: a common word the pad spells"},
        {"a common word excluded by name",
         [](game::LevelData& l) {
             // Both halves are needed: merely taken off the list, HEART is reported missing;
             // merely added to `excluded`, it is still listed.
             l.words = Without(l.words, "HEART");
             l.excluded += ",HEART";
         },
         ""},
        {"an excluded word still listed", [](game::LevelData& l) { l.excluded += ",TEA"; },
         "excluded \"TEA\": is on the list too"},
        {"an excluded word the pad cannot spell", [](game::LevelData& l) { l.excluded += ",CHEETAH"; },
         "excluded \"CHEETAH\": cannot be spelled from the pad"},
        {"a real word left out of the other words",
         [](game::LevelData& l) { l.otherWords = Without(l.otherWords, "TARP"); },
         "otherWords: \"TARP\" is missing: a real word the pad spells"},
        {"an other word that is no word", [](game::LevelData& l) { l.otherWords += ",PATCHER"; },
         "otherWords \"PATCHER\": not in the dictionary"},
        {"an other word also listed", [](game::LevelData& l) { l.otherWords += ",TEA"; },
         "otherWords \"TEA\": is on the list or excluded"},
        {"a bonus word of two letters", [](game::LevelData& l) { l.otherWords += ",AH"; },
         "otherWords \"AH\": too short for a bonus word"},
        {"an abbreviation as a bonus word",
         [](game::LevelData& l) {
             // ETC leaves `excluded` first; otherwise standing in both lists would be a second
             // problem.
             l.excluded = Without(l.excluded, "ETC");
             l.otherWords += ",ETC";
         },
         "otherWords \"ETC\": never a bonus word"},
        {"an abbreviation left out of excluded", [](game::LevelData& l) { l.excluded = Without(l.excluded, "PCT"); },
         "excluded: \"PCT\" is missing: the pad spells it and it is never a bonus word"},
        {"an offensive word on the list",
         [](game::LevelData& l) {
             l.excluded = Without(l.excluded, "CRAP");
             l.words += ",CRAP";
         },
         "words \"CRAP\": an offensive word or an abbreviation"},
        {"a pad whose ring reads a listed word",
         [](game::LevelData& l) { l.pad.letters = {"P", "C", "H", "E", "A", "T", "R"}; },
         "pad.letters: the ring of dots reads \"CHEAT\", a listed word"},
        {"a pad whose ring reads one the other way round, across its first dot",
         [](game::LevelData& l) { l.pad.letters = {"H", "C", "P", "R", "T", "A", "E"}; },
         "pad.letters: the ring of dots reads \"CHEAT\", a listed word"},
        {"a ramp letter no key types",
         [](game::LevelData& l) {
             // The small i is the one problem expected: the letter rule speaks, and no second
             // problem about the word follows.
             l.ramp.letters = {"W", "i", "N"};
         },
         "ramp.letters[1]: \"i\" is no key a player can type"},
        {"a ramp that spells no word",
         [](game::LevelData& l) {
             l.ramp.letters = {"W", "N", "I"};
         },
         "ramp.letters: \"WNI\" is not a word of the dictionary"},
    };
    const game::LevelData level12 = game::LoadLevel(game::ContentDir(), 12);
    for (const Case& c : cases) {
        // A fresh copy for each case, so no edit reaches the next.
        game::LevelData level = level12;
        c.edit(level);
        const auto problems = tools::LintLevel(level, Words());
        if (!*c.problem) {
            EXPECT_EQ(problems, std::vector<std::string>{}) << c.what;
            continue;
        }
        // Stops the test on any other count, because problems[0] is read next and a second problem
        // would mean the edit touched another rule.
        ASSERT_EQ(problems.size(), 1u) << c.what << ": " << (problems.empty() ? "" : problems[0]);
        EXPECT_EQ(problems[0].rfind(level.file + ": " + c.problem, 0), 0u) << c.what << ": " << problems[0];
    }
}

// Words are judged whole: CRAPE passes though it contains RAPE. Y serves as a vowel, so SLY passes
// where TSP and PST do not.
TEST(LevelLint, OffensiveWordsAbbreviationsAndWordsWithoutAVowelAreNeverBonusWords) {
    const struct {
        const char* word;
        bool never;
    } cases[] = {
        {"RAPE", true},   {"RAPES", true},  {"ETC", true},  {"TSP", true},   {"PST", true},  // no vowel
        {"CRAPE", false}, {"SCRAP", false}, {"ETA", false}, {"TEAL", false}, {"SLY", false},
    };
    for (const auto& c : cases) EXPECT_EQ(tools::NeverABonusWord(c.word), c.never) << c.word;
}

// --fill writes the two fields the linter asks for and nothing else: the content levels are as it
// would write them, and a file without the fields gets them after its words.
TEST(LevelLint, FillWritesTheWordListsAndLeavesTheRestOfTheFileAsItIs) {
    for (int n = 1; n <= 12; ++n) {
        const std::string file = game::ContentDir() + "/levels/Level" + std::to_string(n) + ".json";
        std::ifstream in(file);
        // The extra parentheses keep this from being read as a function declaration. The whole
        // file is taken as it stands, so the comparison below covers spacing and field order too.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(tools::WithWordLists(text, tools::WordListsFor(game::LoadLevel(game::ContentDir(), n), Words())),
                  text)
            << file;
    }
    const std::string bare = "{\n  \"words\": \"CAT\",\n  \"pad\": {\"letters\": [\"C\", \"A\", \"T\"]}\n}\n";
    // The first list holds the excluded words, the second the other words. An empty first list
    // adds no "excluded" line.
    EXPECT_EQ(
        tools::WithWordLists(bare, {{}, {"ACT"}}),
        "{\n  \"words\": \"CAT\",\n  \"otherWords\": \"ACT\",\n  \"pad\": {\"letters\": [\"C\", \"A\", \"T\"]}\n}\n");
    EXPECT_EQ(tools::WithWordLists(bare, {{"TAC"}, {"ACT"}}),
              "{\n  \"words\": \"CAT\",\n  \"excluded\": \"TAC\",\n  \"otherWords\": \"ACT\",\n  \"pad\": "
              "{\"letters\": [\"C\", \"A\", \"T\"]}\n}\n");
    EXPECT_EQ(tools::WithWordLists("{\"pad\": {}}", {{}, {"ACT"}}), "") << "no words to add them after";
}

// A level changed after its camera placement was worked out is framed for stacks it may no longer
// build: the linter names it until the placement is made again.
TEST(LevelLint, CameraDataMustBeMadeFromTheLevelAsItIsNow) {
    // The process id keeps test programs running side by side out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("spellrace-lint-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string level = (dir / "Level1.json").string();
    // A copy in a folder of its own, since the linter gets just the level's path and the camera
    // file is put beside it as Framing.txt.
    std::filesystem::copy_file(Data("levels-good.json"), level, std::filesystem::copy_options::overwrite_existing);
    std::ifstream in(level);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Taken from the file's text; a placement carries this value to show which state of the level
    // it was made for.
    const uint64_t hash = game::LevelHash(text);
    const struct {
        const char* what;
        // Keyed by level number; in a placement the second value is the level's hash. Flipping one
        // bit with hash ^ 1 is sure to give a value other than the current one.
        std::optional<std::map<int, game::CameraPlacement>> data;  ///< none: no camera data file
        const char* problem;                                       ///< empty: none
    } cases[] = {
        {"no camera data", std::nullopt, ""},
        {"current", std::map<int, game::CameraPlacement>{{1, {9, hash}}}, ""},
        {"older level", std::map<int, game::CameraPlacement>{{1, {9, hash ^ 1}}}, "worked out from an older version"},
        {"other levels only", std::map<int, game::CameraPlacement>{{2, {9, hash}}}, "has no placement for this level"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path data = dir / "Framing.txt";
        // Starts each case without the file, so the case with no data does not depend on coming
        // first.
        std::filesystem::remove(data);
        if (c.data) {
            // Writing must succeed, or the linter would not see the placement this case is about.
            ASSERT_TRUE(game::WriteCameraData(data.string(), *c.data));
        }
        // The data is searched for level number 1: a file with key 2 alone is a problem, while no
        // file at all is none.
        const auto problems = tools::LintLevelFile(level, 1, Words());
        if (!*c.problem) {
            EXPECT_EQ(problems, std::vector<std::string>{});
        } else {
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
            EXPECT_EQ(problems[0].rfind(level + ": camera data: ", 0), 0u) << problems[0];
        }
    }
    std::filesystem::remove_all(dir);
}
