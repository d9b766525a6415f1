// The line-based files (scripts, records, camera data) read the same through these as they did
// through string streams: getline's lines, operator>>'s words, whole-word numbers; and numbers are
// written as few digits as read back exactly.
#include "engine/core/text_parse.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace engine;

TEST(TextParse, LinesAreCutAtLineEndsAsGetlineCutsThem) {
    const struct {
        std::string_view text;
        std::vector<std::string_view> lines;
    } cases[] = {
        {"", {}},
        {"\n", {""}},
        {"one", {"one"}},
        {"one\n", {"one"}},
        {"one\ntwo", {"one", "two"}},
        {"one\n\ntwo\n", {"one", "", "two"}},
        {"dos\r\nline\r\n", {"dos\r", "line\r"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
}

TEST(TextParse, WordsAreTheRunsBetweenWhiteSpace) {
    const struct {
        std::string_view text;
        std::vector<std::string> words;
    } cases[] = {
        {"", {}},
        {" \t\r\n ", {}},
        {"at", {"at"}},
        {"at 1.5 word CAT", {"at", "1.5", "word", "CAT"}},
        {"  at\t\t2 \r", {"at", "2"}},
        {"caf\xc3\xa9 x", {"caf\xc3\xa9", "x"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitAtSpaces(c.text), c.words) << c.text;
}

TEST(TextParse, ANumberIsTheWholeTextDecimalAndFinite) {
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"0", true, 0},
        {"12", true, 12},
        {"-0.5", true, -0.5},
        {"+3", true, 3},
        {"1e3", true, 1000},
        {"0.1000000000000000055511151231257827", true, 0.1},
        {"", false, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"1.5s", false, 0},
        {"1,5", false, 0},
        {"abc", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
        {"1e999", false, 0},
        // Decimal only: what else the C library reads is no number a script or a record writes.
        {".5", true, 0.5},
        {"5.", true, 5},
        {"-2.5E-1", true, -0.25},
        {"0x10", false, 0},
        {"0x1p4", false, 0},
        {"infinity", false, 0},
        {".", false, 0},
        {"e3", false, 0},
        {"1e", false, 0},
        {"1e+", false, 0},
        {"+-1", false, 0},
    };
    for (const auto& c : cases) {
        double out = -1;
        EXPECT_EQ(ReadNumber(c.text, out), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(out, c.value) << c.text;
        }
    }
    double out = 0;
    EXPECT_FALSE(ReadNumber(std::string("1\0"
                                        "2",
                                        3),
                            out))
        << "a NUL inside is not the end of the number";
}

// A record's numbers are written with the fewest decimals that read back as the very double, so a
// replay plays with the numbers the game played with, and a record reads as it was written.
TEST(TextParse, ANumberIsWrittenInTheFewestDecimalsThatReadBackExactly) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "-0"},
        {270, "270"},
        {-2.25, "-2.25"},
        {1.0 / 60, "0.016666666666666666"},
        {0.1 + 0.2, "0.30000000000000004"},
        {6.849999999999981, "6.849999999999981"},
        {1e-7, "0.0000001"},
        {1e21, "1000000000000000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(ExactDecimal(c.value), c.text) << c.text;
    // The times of a long game, and points anywhere on a screen, as floats and as doubles.
    std::vector<double> values;
    double t = 0;
    for (int frame = 0; frame < 20000; ++frame) values.push_back(t += 1.0 / 60);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> px(-100000, 100000);
    for (int i = 0; i < 20000; ++i)
        values.push_back(i % 2 ? px(random) : static_cast<double>(static_cast<float>(px(random))));
    for (const double v : values) {
        const std::string text = ExactDecimal(v);
        double back = 0;
        ASSERT_TRUE(ReadNumber(text, back) && back == v) << text;
        ASSERT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        const size_t point = text.find('.');
        if (point == std::string::npos) continue;
        char fewer[400];
        std::snprintf(fewer, sizeof fewer, "%.*f", static_cast<int>(text.size() - point - 2), v);
        ASSERT_NE(std::strtod(fewer, nullptr), v) << text << " is not the shortest: " << fewer;
    }
}
