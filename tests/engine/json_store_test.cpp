// The JSON document store (the player's stats): round trips, damaged files kept aside, bounded reads,
// saves that fail leaving the old file whole, and a store that only reads.
#include "engine/store/json_store.h"
#include "engine/core/log.h"
#include "engine/store/progress_store.h"

#include "support/KernelFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

/// Takes objects whose "n", when there, is a whole number.
std::string NeedsWholeN(const nlohmann::json& document) {
    // An empty string accepts the document; other text refuses it and turns up in the store's
    // warning. A missing "n" passes, so an empty object is accepted. nlohmann's find() also gives
    // end() on an array, so this check alone would let "[1, 2]" through.
    const auto n = document.find("n");
    return n == document.end() || n->is_number_integer() ? std::string() : "n: not a whole number";
}

// Small enough for a test to exceed cheaply: the "too long" case below is 17 + 200 + 2 = 219
// bytes.
constexpr size_t kMaxBytes = 200;

// Gives each test its own folder, the path of a stats file that does not exist yet, and a list of
// the log lines above Info level. Stores come from Open() with the same limit and check, so tests
// differ only in what lies in the folder and whether saving is allowed.
class JsonStoreTest : public ::testing::Test {
protected:
    JsonStoreTest()
        : sink_([this](LogLevel level, std::string_view text) {
              if (level != LogLevel::Info) warnings.emplace_back(text);
          }) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id keep test processes that run at the same time out of
        // each other's folders.
        dir = fs::temp_directory_path() /
              ("spellrace-json-store-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        Reset();
        file = (dir / "stats.json").string();
    }
    ~JsonStoreTest() override { fs::remove_all(dir); }

    // Also called between the cases of one test, so that file and warning counts start from zero
    // each time.
    void Reset() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        warnings.clear();
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // store opens it.
    void Write(const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }
    // A file that cannot be opened reads as "", the same as an empty one; where that matters,
    // tests check existence separately.
    [[nodiscard]] static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Sorted because directory iteration has no fixed order. Comparing the whole list also catches
    // lock, temporary and set-aside files left behind.
    [[nodiscard]] std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    [[nodiscard]] JsonStore Open(bool saving = true) const {
        return JsonStore(file, "stats file", kMaxBytes, NeedsWholeN, saving);
    }

    fs::path dir;
    std::string file;
    std::vector<std::string> warnings;

private:
    // Declared last, so it is built after `warnings` and destroyed before it: its callback writes
    // to that vector.
    LogSinkScope sink_;
};

}  // namespace

TEST_F(JsonStoreTest, AMissingFileIsAnEmptyDocumentAndARequestedSaveWritesItAtTheEndOfTheFrame) {
    JsonStore store = Open();
    EXPECT_EQ(store.document(), nlohmann::json::object());
    EXPECT_TRUE(Files().empty()) << "opening makes nothing";
    int writtenBack = 0;
    store.SetWriteBack([&] { ++writtenBack; });
    // The nested braces build an object: each pair starting with a string is a member, while {"a",
    // "b"} holds no pairs and becomes an array.
    store.Make([](nlohmann::json& d) { d = {{"n", 4}, {"kept", {"a", "b"}}}; });
    EXPECT_TRUE(Files().empty()) << "a save waits for the end of the frame";
    store.SaveRequested();
    store.SaveRequested();
    EXPECT_EQ(writtenBack, 1) << "two requests in one frame are one save";
    EXPECT_EQ(Files(), std::vector<std::string>{"stats.json"}) << "no lock and no temporary file";
    // A second store reads the file itself, so this checks what was written and not what the first
    // store holds in memory.
    EXPECT_EQ(Open().document(), (nlohmann::json{{"n", 4}, {"kept", {"a", "b"}}}));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(JsonStoreTest, ADamagedFileIsKeptAsideWithOneWarningNamingItAndTheProblem) {
    struct Case {
        const char* name;
        std::string text;
        const char* problem;
    };
    // Each problem is matched as part of the warning. Depth counts every container: 17 arrays are
    // 17 levels, and so are one object around 16 arrays. The bare arrays are not an object either,
    // yet the depth is what must be reported.
    const Case cases[] = {
        {"cut short", R"({"n": 4, "ke)", "not valid JSON"},
        {"empty", "  \n", "empty"},
        {"not an object", "[1, 2]", "not a JSON object"},
        {"refused by its owner", R"({"n": "four"})", "n: not a whole number"},
        {"nested too deep", std::string(17, '[') + std::string(17, ']'), "nested deeper than 16 levels"},
        {"nested too deep in an object", R"({"a":)" + std::string(16, '[') + std::string(16, ']') + "}",
         "nested deeper than 16 levels"},
        {"too long", "{\"n\": 1, \"pad\": \"" + std::string(kMaxBytes, 'x') + "\"}", "is larger than"},
    };
    for (const Case& c : cases) {
        Reset();
        Write(c.text);
        JsonStore store = Open();
        EXPECT_EQ(store.document(), nlohmann::json::object()) << c.name;
        // ASSERT stops here when nothing was set aside, since the lines below dereference the
        // optional.
        ASSERT_TRUE(store.setAside()) << c.name;
        EXPECT_EQ(Read(*store.setAside()), c.text) << c.name << ": the damaged file is kept as it was";
        EXPECT_FALSE(fs::exists(file)) << c.name;
        ASSERT_EQ(warnings.size(), 1u) << c.name;
        EXPECT_NE(warnings[0].find(file + " is damaged ("), std::string::npos) << c.name << ": " << warnings[0];
        EXPECT_NE(warnings[0].find(c.problem), std::string::npos) << c.name << ": " << warnings[0];
        EXPECT_NE(warnings[0].find("kept as " + *store.setAside()), std::string::npos) << c.name << ": " << warnings[0];
        // The next save starts a fresh file and leaves the damaged one alone.
        store.Make([](nlohmann::json& d) { d["n"] = 2; });
        ASSERT_TRUE(store.Save()) << c.name;
        EXPECT_EQ(Files().size(), 2u) << c.name;
        EXPECT_EQ(Read(*store.setAside()), c.text) << c.name;
    }
}

TEST_F(JsonStoreTest, AStoreThatOnlyReadsNeverChangesTheFile) {
    Write(R"({"n": "four"})");
    {
        // The inner block destroys the store before the folder is checked, so a write made on
        // destruction would be noticed too.
        JsonStore store = Open(false);
        EXPECT_FALSE(store.setAside());
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("is damaged (n: not a whole number); starting from defaults"), std::string::npos)
            << warnings[0];
        store.Make([](nlohmann::json& d) { d["n"] = 5; });
        store.SaveRequested();
    }
    EXPECT_EQ(Files(), std::vector<std::string>{"stats.json"});
    EXPECT_EQ(Read(file), R"({"n": "four"})");
}

TEST_F(JsonStoreTest, WhatIsNoFileIsAnErrorAndNothingIsTouched) {
    // A folder under the stats file's own name. It must be reported by a throw, not set aside like
    // a damaged file.
    fs::create_directory(file);
    EXPECT_THROW(JsonStore::Check(file, "stats file"), StoreError);
    try {
        (void)Open();
        ADD_FAILURE() << "a directory was taken for a stats file";
    } catch (const StoreError& e) {
        EXPECT_EQ(std::string(e.what()), "stats file " + file + " is a directory");
    }
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(Files(), std::vector<std::string>{"stats.json"});
}

TEST_F(JsonStoreTest, ASaveThatCannotBeWrittenLeavesTheOldFileWholeAndSaysWhyUntilOneLands) {
    if (!game::testing::kKernelFiles) GTEST_SKIP() << "needs a kernel's file system";
    JsonStore store = Open();
    store.Make([](nlohmann::json& d) { d["n"] = 1; });
    ASSERT_TRUE(store.Save());
    const std::string before = Read(file);
    store.Make([](nlohmann::json& d) { d = {{"n", 2}, {"more", "a longer document"}}; });
    // Starts as true, so the check below fails unless the save really ran and returned false.
    bool saved = true;
    game::testing::WithFileSizeLimit(8, [&] { saved = store.Save(); });
    EXPECT_FALSE(saved);
    EXPECT_EQ(Read(file), before);
    EXPECT_EQ(Files(), std::vector<std::string>{"stats.json"});
    EXPECT_EQ(store.saveError(), "cannot save stats file " + file + ": File too large");
    ASSERT_EQ(warnings.size(), 1u);
    // No new change is made before this retry: the failed save must have kept n = 2 for the next
    // one to write.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.saveError(), "");
    EXPECT_EQ(Open().document()["n"], 2);
}

TEST_F(JsonStoreTest, TemporaryFilesOfSavesCutShortAreRemovedWhenTheirGameHasEnded) {
    if (!game::testing::kKernelFiles) GTEST_SKIP() << "needs processes";
    Write(R"({"n": 3})");
    // Yields the id of a process that has surely ended. The wait matters: an unreaped child still
    // holds its id. _exit() keeps the child from running exit handlers or flushing output buffered
    // by the parent.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string ended = "stats.json.tmp-" + std::to_string(gone) + "-1";
    // Carries this running process's id, so it stands for a save still in progress and must
    // survive the opening.
    const std::string underWay = "stats.json.tmp-" + std::to_string(::getpid()) + "-999";
    for (const std::string& name : {ended, underWay}) std::ofstream((dir / name).string()) << R"({"n)";
    EXPECT_EQ(Open().document()["n"], 3);
    EXPECT_EQ(Files(), (std::vector<std::string>{"stats.json", underWay}));
}

// Two games on stores in one folder share its stats: each save makes its own game's changes on the
// file as the other left it.
TEST_F(JsonStoreTest, GamesSharingTheFileKeepEachOthersChanges) {
    // The change adds to whatever value it finds, so repeating it on a newer file counts on from
    // there instead of overwriting.
    const auto count = [](const char* name) { return [name](nlohmann::json& d) { d[name] = d.value(name, 0) + 1; }; };
    JsonStore first = Open(), second = Open();
    first.Make(count("n"));
    second.Make(count("n"));
    second.Make(count("m"));
    ASSERT_TRUE(first.Save());
    ASSERT_TRUE(second.Save());
    // The first save left n = 1; the second store applies its two changes to that file, giving n =
    // 2 and m = 1.
    EXPECT_EQ(second.document(), (nlohmann::json{{"n", 2}, {"m", 1}}));
    EXPECT_EQ(first.document(), (nlohmann::json{{"n", 1}})) << "the file as this game last saved it";
    first.Make(count("m"));
    first.SaveRequested();
    first.SaveRequested();
    // The file held n = 2, m = 1. Only the new change to m is applied, giving m = 2; repeating the
    // saved one would make n 3, and a second run of the last request would make m 3.
    EXPECT_EQ(Open().document(), (nlohmann::json{{"n", 2}, {"m", 2}})) << "each change made once";
}
