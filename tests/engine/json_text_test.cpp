// JSON text written by hand must read byte for byte as nlohmann::json's dump() of the same values:
// traces written before and after must compare equal.
#include "engine/core/json_text.h"
#include "engine/services/trace.h"

#include "support/KernelFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace engine;

TEST(JsonText, StringsAndNumbersReadAsADocumentPrintsThem) {
    // The explicit length 8 keeps the zero byte inside the string; without it the text would end
    // after "nul". 0x1f is the last control character JSON requires to be escaped, while 0x7f, the
    // slash and valid UTF-8 print as they are.
    const std::string strings[] = {"",
                                   "CAT",
                                   "say \"hi\"",
                                   "back\\slash",
                                   "tab\tnew\nline\r",
                                   "\b\f",
                                   std::string("nul\0byte", 8),
                                   "\x01\x1f\x7f",
                                   "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
                                   "a/b"};
    for (const std::string& s : strings) {
        std::string out;
        AppendJsonString(out, s);
        EXPECT_EQ(out, nlohmann::json(s).dump()) << s;
    }
    // Covers both zeros, whole values that must keep their ".0", exponents of either sign, and
    // floats widened to double, which print the double's digits: 0.1f gives 0.10000000149011612.
    const double numbers[] = {0.0,
                              -0.0,
                              1.0,
                              -3.0,
                              0.1,
                              1.0 / 3,
                              0.016667,
                              33.35,
                              1e-7,
                              1e15,
                              1e16,
                              1e21,
                              123456789.125,
                              static_cast<double>(0.1f),
                              static_cast<double>(-12.75f),
                              std::numeric_limits<double>::max()};
    for (const double v : numbers) {
        std::string out;
        AppendJsonNumber(out, v);
        EXPECT_EQ(out, nlohmann::json(v).dump()) << v;
    }
    // JSON has no form for these; nlohmann prints null, and so must the appender.
    for (const double v : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        std::string out;
        AppendJsonNumber(out, v);
        EXPECT_EQ(out, nlohmann::json(v).dump());
    }
    // The smallest value is the edge case: its magnitude is one more than int64_t can hold, so it
    // cannot simply be negated and printed.
    for (const int64_t v :
         {int64_t{0}, int64_t{-7}, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()}) {
        std::string out;
        AppendJsonNumber(out, v);
        EXPECT_EQ(out, nlohmann::json(v).dump());
    }
    std::string out;
    // Above the int64_t range: passed through a signed type, it would print as -1.
    AppendJsonNumber(out, std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(out, nlohmann::json(std::numeric_limits<uint64_t>::max()).dump());
}

TEST(JsonText, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    // A document refuses to print these at all; the trace must still get a valid line.
    struct Case {
        std::string in, out;
    };
    // The expected text is written out because dump() throws on such input. EF BF BD is U+FFFD,
    // once per bad byte here: two for C0 AF, three for the surrogate. The first literal is split
    // because "\xffb" would be read as one hex escape.
    const Case cases[] = {
        {"a\xff"
         "b",
         "\"a\xef\xbf\xbd"
         "b\""},                                                       // never a UTF-8 byte
        {"\xc3", "\"\xef\xbf\xbd\""},                                  // cut short
        {"\xc0\xaf", "\"\xef\xbf\xbd\xef\xbf\xbd\""},                  // an overlong form
        {"\xed\xa0\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},  // a surrogate
    };
    for (const Case& c : cases) {
        std::string out;
        AppendJsonString(out, c.in);
        EXPECT_EQ(out, c.out);
        EXPECT_TRUE(nlohmann::json::accept(out)) << out;
    }
}

TEST(TraceText, LinesReadAsTheDocumentsTheyStandForAndReachTheFileWhenFlushed) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("trace-text-" + std::to_string(::getpid()) + ".jsonl");
    std::vector<nlohmann::json> heard;
    {
        Trace trace;
        std::string error;
        ASSERT_TRUE(trace.Open(path.string(), error)) << error;
        trace.SetListener([&heard](const nlohmann::json& line) { heard.push_back(line); });
        // The time is written with at most six decimals: 0.05000004 becomes 0.05 and, below, 1/3
        // becomes 0.333333. Both clock values lead every line until the next SetClock.
        trace.SetClock(3, 0.05000004);
        trace.Write().Add("key", "CURRENT_LEVEL").Add("store", "set").Add("value", -2);
        // AddJson puts the text in as it stands, so the payload is an array in the line and not a
        // quoted string.
        trace.Write().Add("event", "OnUpdateLine").AddJson("payload", "[1.5,-0.25]");
        trace.SetClock(4, 1.0 / 3);
        // Unlike the clock's time, an added double keeps all its digits, so the listener can read
        // back exactly the same value.
        trace.Write().Add("analytics", "level_finished").Add("completed", true).Add("score", static_cast<double>(0.1f));
        trace.Write().Add("seed", uint64_t{18446744073709551615u});
        // Read while the trace is still open and four lines are waiting, to show that writing a
        // line alone does not touch the file.
        std::ifstream early(path);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(early), {}), "")
            << "nothing reaches the file before a flush";
        trace.Flush();
    }
    // Compared byte for byte, so the order of keys counts too: frame, t, then the fields in the
    // order they were added.
    const std::string expected =
        "{\"frame\":3,\"t\":0.05,\"key\":\"CURRENT_LEVEL\",\"store\":\"set\",\"value\":-2}\n"
        "{\"frame\":3,\"t\":0.05,\"event\":\"OnUpdateLine\",\"payload\":[1.5,-0.25]}\n"
        "{\"frame\":4,\"t\":0.333333,\"analytics\":\"level_finished\",\"completed\":true,\"score\":0.10000000149011612}"
        "\n"
        "{\"frame\":4,\"t\":0.333333,\"seed\":18446744073709551615}\n";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), expected);
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[1]["payload"], nlohmann::json::array({1.5, -0.25}));
    EXPECT_EQ(heard[2]["score"].get<double>(), static_cast<double>(0.1f));
    std::filesystem::remove(path);
}

TEST(TraceText, ATraceThatRecordsNothingWritesNothing) {
    // Never opened, so it has nowhere to write; callers may still build lines and flush without
    // asking IsRecording() first.
    Trace trace;
    EXPECT_FALSE(trace.IsRecording());
    trace.Write().Add("log", "info").Add("text", "quiet");  // must not fail
    trace.Flush();
}

// A disk that fills up mid-run: the file keeps the whole lines it had, takes nothing more, and the
// trace says why, so the run can tell its player instead of ending as if all were well.
TEST(TraceText, ATraceThatCannotBeWrittenKeepsOnlyWholeLinesAndSaysWhy) {
    if (!game::testing::kKernelFiles) GTEST_SKIP() << "needs a kernel's file system";
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("trace-full-" + std::to_string(::getpid()) + ".jsonl");
    Trace trace;
    std::string error;
    ASSERT_TRUE(trace.Open(path.string(), error)) << error;
    trace.Write().Add("seed", 7);
    trace.Flush();
    // Opens the file anew on each call, so it sees what is on disk at that moment.
    const auto read = [&] {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string first = read();
    // No clock was set, so frame and time are zero. This line is 29 bytes with its newline.
    ASSERT_EQ(first, "{\"frame\":0,\"t\":0.0,\"seed\":7}\n");
    // The limit is 29 + 10 = 39 bytes, so a write could put down ten bytes of the next line before
    // failing; none of them may stay. The flush has to be inside, since that is when lines reach
    // the file.
    game::testing::WithFileSizeLimit(first.size() + 10, [&] {
        trace.Write().Add("log", "info").Add("text", "a line longer than the room that is left");
        trace.Flush();
    });
    EXPECT_FALSE(trace.writeError().empty());
    EXPECT_EQ(read(), first) << "no half line is left";
    // The limit is gone and this short line would fit, but a trace that has failed once stays
    // stopped.
    trace.Write().Add("seed", 8);
    trace.Flush();
    EXPECT_EQ(read(), first) << "nothing is written after the failure";
    std::filesystem::remove(path);
}

TEST(TraceText, AFullDeviceIsAWriteError) {
    if (!game::testing::kKernelFiles) GTEST_SKIP() << "needs a kernel's file system";
    Trace trace;
    std::string error;
    // On Linux this device opens normally and fails every write with ENOSPC, so the error can only
    // appear at the flush, not here.
    ASSERT_TRUE(trace.Open("/dev/full", error)) << error;
    trace.Write().Add("seed", 7);
    trace.Flush();
    EXPECT_EQ(trace.writeError(), "No space left on device");
}
