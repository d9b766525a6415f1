// The level linter accepts a good level and names the field and the problem of each broken one.
#include "tools/lint/LevelLint.h"

#include "game/level/ContentDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Runs the level linter over prepared data files and the game's own levels, and checks the list of
// problems it returns. A good file must give an empty list; a broken one must give a problem that
// starts with the file's path and contains the expected text. The tests share one dictionary,
// loaded on first use and kept until the program ends.
const tools::Dictionary& Words() {
    static const tools::Dictionary d = tools::Dictionary::Load(tools::kDefaultDictionary);
    return d;
}

std::string Data(const std::string& name) { return std::string(SPELLRACE_TEST_DATA) + "/" + name; }

}  // namespace

TEST(LevelLint, AGoodLevelHasNoProblems) {
    // Stops here when no words were loaded, so the cause is named before any level is judged
    // against an empty list.
    ASSERT_FALSE(Words().empty()) << "the word list is missing";
    EXPECT_EQ(tools::LintLevelFile(Data("levels-good.json"), 1, Words()), std::vector<std::string>{});
}

TEST(LevelLint, EveryContentLevelHasNoProblems) {
    // The range is fixed at levels 1 to 12, so a further level is linted only once the bound is
    // raised. For 3 the path ends in Level3.json, and the same 3 goes to the linter.
    for (int n = 1; n <= 12; ++n) {
        const std::string file = game::ContentDir() + "/levels/Level" + std::to_string(n) + ".json";
        EXPECT_EQ(tools::LintLevelFile(file, n, Words()), std::vector<std::string>{}) << file;
    }
}

TEST(LevelLint, BrokenLevelsAreNamedWithFieldAndProblem) {
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"not-json", "(top level): not valid JSON"},
        {"unknown-field", "colour: unknown field"},
        {"wrong-type", "player.speed: expected a number"},
        {"missing-field", "player.finish: missing"},
        {"long-letter", "pad.letters[0]: expected exactly one character"},
        {"long-ramp-letter", "ramp.letters[0]: expected exactly one character"},
        {"not-spellable", "words[1] \"TACT\": cannot be spelled from the pad"},
        {"not-a-word", "words[1] \"TCA\": not in the dictionary"},
        {"duplicate-word", "words[2] \"CAT\": appears twice"},
        {"empty-word", "words[1] \"\": empty word"},
        {"impassable", "player.obstacles: the obstacle at z 10"},
        {"end-off-bonus", "ai.levelEnd.bonus: a run with"},
        {"duplicate-field", "player.obstacles[0].nbrboxes: appears twice"},
        {"too-fast", "ai.speed: must be below 7 (a faster runner passes obstacles unseen)"},
    };
    for (const Case& c : cases) {
        const std::string file = Data(std::string("levels-broken/") + c.file + ".json");
        const auto problems = tools::LintLevelFile(file, 1, Words());
        // Also protects the failure message below, which reads the first problem.
        ASSERT_FALSE(problems.empty()) << c.file;
        bool found = false;
        // Path and message must be in the same problem, with the path at position 0. The message
        // may be just a fragment, and other problems in the list are allowed.
        for (const auto& p : problems) found = found || (p.find(c.message) != std::string::npos && p.rfind(file, 0) == 0);
        EXPECT_TRUE(found) << c.file << ": " << problems[0];
    }
}
