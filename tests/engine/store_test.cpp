// The progress store file: defaults, atomic saves, round trips and damaged files kept aside.
#include "engine/core/log.h"
#include "engine/store/progress_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class StoreTest : public ::testing::Test {
protected:
    StoreTest()
        : sink_([this](LogLevel level, std::string_view text) {
              if (level != LogLevel::Info) warnings.emplace_back(text);
          }) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("spellrace-store-" + std::string(info->name()) + "-" +
                                           std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / "progress.json").string();
    }
    ~StoreTest() override { fs::remove_all(dir); }

    void Write(const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }
    [[nodiscard]] static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    [[nodiscard]] std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
    std::string file;
    std::vector<std::string> warnings;

private:
    LogSinkScope sink_;
};

}  // namespace

TEST_F(StoreTest, AMissingFileReadsAsDefaultsAndIsCreatedBySave) {
    ProgressStore store(file);
    EXPECT_EQ(store.GetInt("CURRENT_LEVEL", 1), 1);
    EXPECT_FALSE(store.HasKey("CURRENT_LEVEL"));
    EXPECT_TRUE(warnings.empty());
    store.SetInt("CURRENT_LEVEL", 4);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(Files(), std::vector<std::string>{"progress.json"}) << "no temporary file is left behind";
}

TEST_F(StoreTest, SavedValuesReadBackFromTheFile) {
    {
        ProgressStore store(file);
        store.SetInt("CURRENT_LEVEL", 13);
        store.SetInt("LAST_RANDOM_LEVEL", 7);
        store.SetInt("DIAMONDS", -2147483647 - 1);
        store.SetInt("LEVEL_FAIL", 2147483647);
        ASSERT_TRUE(store.Save());
        store.SetInt("CURRENT_LEVEL", 14);  // written but never saved
    }
    ProgressStore again(file);
    EXPECT_EQ(again.GetInt("CURRENT_LEVEL", 1), 13);
    EXPECT_EQ(again.GetInt("LAST_RANDOM_LEVEL", 1), 7);
    EXPECT_EQ(again.GetInt("DIAMONDS", 0), -2147483647 - 1);
    EXPECT_EQ(again.GetInt("LEVEL_FAIL", 0), 2147483647);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(StoreTest, ASaveThatCannotWriteItsTemporaryFileLeavesTheOldFileWhole) {
    {
        ProgressStore store(file);
        store.SetInt("CURRENT_LEVEL", 3);
        ASSERT_TRUE(store.Save());
    }
    const std::string before = Read(file);
    // Something in the way of the temporary file, as an unwritable directory would be.
    fs::create_directory(file + ".tmp");
    ProgressStore store(file);
    store.SetInt("CURRENT_LEVEL", 4);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(Read(file), before);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file), std::string::npos) << warnings[0];
    EXPECT_EQ(ProgressStore(file).GetInt("CURRENT_LEVEL", 1), 3);
}

TEST_F(StoreTest, ADamagedFileIsKeptAsideWithOneWarningAndTheStoreStartsFromDefaults) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"cut short", R"({"CURRENT_LEVEL": 4, "DIAM)"},
        {"empty", ""},
        {"not an object", "[1, 2]"},
        {"text value", R"({"CURRENT_LEVEL": "4"})"},
        {"fraction", R"({"CURRENT_LEVEL": 4.5})"},
        {"boolean", R"({"LEVEL_FAIL": true})"},
        {"null", R"({"LEVEL_FAIL": null})"},
        {"nested", R"({"CURRENT_LEVEL": {"n": 4}})"},
        {"above 32 bits", R"({"DIAMONDS": 2147483648})"},
        {"below 32 bits", R"({"DIAMONDS": -2147483649})"},
        {"far above 64 bits signed", R"({"DIAMONDS": 18446744073709551615})"},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        warnings.clear();
        Write(c.text);
        ProgressStore store(file);
        EXPECT_EQ(store.GetInt("CURRENT_LEVEL", 1), 1) << c.name;
        EXPECT_EQ(store.GetInt("DIAMONDS", 0), 0) << c.name;
        ASSERT_TRUE(store.setAside()) << c.name;
        EXPECT_EQ(Read(*store.setAside()), c.text) << c.name << ": the damaged file is kept as it was";
        EXPECT_FALSE(fs::exists(file)) << c.name;
        ASSERT_EQ(warnings.size(), 1u) << c.name;
        EXPECT_NE(warnings[0].find(*store.setAside()), std::string::npos) << c.name << ": " << warnings[0];

        // The next save starts a fresh file and leaves the damaged one alone.
        store.SetInt("CURRENT_LEVEL", 2);
        ASSERT_TRUE(store.Save()) << c.name;
        EXPECT_EQ(Files().size(), 2u) << c.name;
        EXPECT_EQ(ProgressStore(file).GetInt("CURRENT_LEVEL", 1), 2) << c.name;
    }
}

TEST_F(StoreTest, TwoDamagedFilesInARowAreBothKept) {
    Write("garbage one");
    ProgressStore first(file);
    Write("garbage two");
    ProgressStore second(file);
    ASSERT_TRUE(first.setAside() && second.setAside());
    EXPECT_NE(*first.setAside(), *second.setAside());
    EXPECT_EQ(Read(*first.setAside()), "garbage one");
    EXPECT_EQ(Read(*second.setAside()), "garbage two");
}

TEST_F(StoreTest, TheObserverSeesEveryWriteAndSave) {
    ProgressStore store;  // in memory
    std::vector<std::string> seen;
    store.SetObserver({[&](const std::string& key, int32_t v) { seen.push_back(key + "=" + std::to_string(v)); },
                       [&] { seen.push_back("save"); }});
    store.SetInt("LEVEL_FAIL", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(seen, (std::vector<std::string>{"LEVEL_FAIL=1", "save"}));
}
