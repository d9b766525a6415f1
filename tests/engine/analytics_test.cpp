// The analytics file: whole records only, and one warning when reports cannot be kept.
#include "engine/services/analytics.h"
#include "engine/core/log.h"

#include "support/KernelFiles.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Checks that the analytics file grows by whole JSON lines only, and that failed writes in a row
// bring a single warning. Each test sets up a log sink before it makes its FileAnalytics, so what
// is logged above Info lands in a local list. One test makes writes fail with a file size limit
// and reads the file back from disk; the other writes to /dev/full. Both skip unless kKernelFiles
// is set, because the failures come from the kernel.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST(FileAnalyticsTest, ARecordThatDoesNotFitIsLeftOutWholeWithOneWarning) {
    if (!game::testing::kKernelFiles) GTEST_SKIP() << "needs a kernel's file system";
    std::vector<std::string> warnings;
    LogSinkScope sink([&](LogLevel level, std::string_view text) {
        if (level != LogLevel::Info) warnings.emplace_back(text);
    });
    const fs::path file = fs::temp_directory_path() / ("spellrace-analytics-" + std::to_string(::getpid()) + ".jsonl");
    // The content is compared exactly further down, so a file left by an earlier process with the
    // same id has to go first.
    fs::remove(file);
    FileAnalytics analytics(file.string());
    analytics.LevelStarted("Level 1");
    const std::string first = Read(file);
    ASSERT_EQ(first, "{\"label\":\"Level 1\",\"report\":\"level_started\"}\n");

    // Room for a few more bytes, not for a whole record: twice in a row.
    game::testing::WithFileSizeLimit(first.size() + 10, [&] {
        // Ten spare bytes hold neither record, so both writes fail; the second is there to show
        // that the warning is not repeated.
        analytics.LevelFinished(true, 3, {});
        analytics.LevelStarted("Level 2");
    });
    EXPECT_EQ(Read(file), first) << "no half record is left";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("the reports are not being kept"), std::string::npos) << warnings[0];

    // With room again the next record starts on a line of its own.
    analytics.LevelStarted("Level 3");
    // Level 2 does not turn up here: a record that failed is dropped, not kept back for when there
    // is room.
    EXPECT_EQ(Read(file), first + "{\"label\":\"Level 3\",\"report\":\"level_started\"}\n");
    EXPECT_EQ(warnings.size(), 1u);
    fs::remove(file);
}

TEST(FileAnalyticsTest, RecordsReadByteForByteAsTheDocumentsTheyStandFor) {
    const fs::path file =
        fs::temp_directory_path() / ("spellrace-analytics-text-" + std::to_string(::getpid()) + ".jsonl");
    fs::remove(file);
    FileAnalytics analytics(file.string());
    analytics.LevelStarted("Caf\xc3\xa9 \"1\"\t");
    analytics.LevelFinished(true, 0.1f, {{"word", "CAT"}, {"bonus", "2"}});
    analytics.LevelFinished(false, 3, {});
    using nlohmann::json;
    const json finished{{"report", "level_finished"},
                        {"completed", true},
                        {"score", 0.1f},
                        {"properties", {{"word", "CAT"}, {"bonus", "2"}}}};
    const json started{{"report", "level_started"}, {"label", "Caf\xc3\xa9 \"1\"\t"}};
    const json lost{{"report", "level_finished"}, {"completed", false}, {"score", 3.0f}};
    EXPECT_EQ(Read(file), started.dump() + "\n" + finished.dump() + "\n" + lost.dump() + "\n");
    fs::remove(file);
}

TEST(FileAnalyticsTest, AFullDeviceBringsOneWarning) {
    if (!game::testing::kKernelFiles) GTEST_SKIP() << "needs a kernel's file system";
    std::vector<std::string> warnings;
    LogSinkScope sink([&](LogLevel level, std::string_view text) {
        if (level != LogLevel::Info) warnings.emplace_back(text);
    });
    FileAnalytics analytics("/dev/full");
    analytics.LevelStarted("Level 1");
    analytics.LevelFinished(false, 0, {});
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("/dev/full cannot be written (No space left on device)"), std::string::npos)
        << warnings[0];
}

// The file is bounded: at its size it becomes the one older file and a new one begins, so a player
// who has played thousands of games keeps the reports of the last ones in little space.
TEST(FileAnalyticsTest, AFullFileBecomesTheOlderOneAndANewOneBegins) {
    const fs::path dir = fs::temp_directory_path() / ("spellrace-analytics-rotate-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "analytics.jsonl";
    FileAnalytics analytics(file.string());
    const std::string record = "{\"label\":\"Level 1\",\"report\":\"level_started\"}\n";
    const size_t perFile = FileAnalytics::kRotateBytes / record.size();
    for (size_t i = 0; i < 2 * perFile + 3; ++i) analytics.LevelStarted("Level 1");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"analytics.jsonl", "analytics.jsonl.1"})) << "one older file is kept";
    EXPECT_LE(fs::file_size(file.string() + ".1"), static_cast<uintmax_t>(FileAnalytics::kRotateBytes));
    EXPECT_EQ(fs::file_size(file.string() + ".1") % record.size(), 0u) << "only whole records";
    EXPECT_EQ(fs::file_size(file) / record.size(), 3u) << "the newest reports start the new file";
    fs::remove_all(dir);
}

// Games on one file rotate it at the same moment: each report is in the file or the older one, none
// lost to a second rotation that moved the first one's new file over the older one.
TEST(FileAnalyticsTest, GamesRotatingOneFileAtOnceKeepEveryReport) {
    if (!game::testing::kKernelFiles) GTEST_SKIP() << "needs a kernel's file system and processes";
    const fs::path dir = fs::temp_directory_path() / ("spellrace-analytics-games-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "analytics.jsonl";
    constexpr int kGames = 12, kReports = 150;  // together more than one file holds, less than two
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> games;
    for (int g = 0; g < kGames; ++g) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(go[1]);
            char start;
            (void)!::read(go[0], &start, 1);  // all at once, when the pipe closes
            FileAnalytics analytics(file.string());
            for (int i = 0; i < kReports; ++i)
                analytics.LevelStarted("game " + std::to_string(g) + " report " + std::to_string(i));
            ::_exit(0);
        }
        games.push_back(pid);
    }
    ::close(go[0]);
    ::close(go[1]);
    for (const pid_t pid : games) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::set<std::string> kept;
    for (const fs::path& f : {fs::path(file.string() + ".1"), file}) {
        std::istringstream lines(Read(f));
        for (std::string line; std::getline(lines, line);) kept.insert(line);
    }
    EXPECT_EQ(kept.size(), static_cast<size_t>(kGames * kReports));
    EXPECT_GT(fs::file_size(file.string() + ".1"), 0u) << "the file was rotated";
    fs::remove_all(dir);
}
