// The progress store file: defaults, atomic saves, round trips and damaged files kept aside.
#include "engine/core/log.h"
#include "engine/store/progress_store.h"

#include "support/KernelFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Opens ProgressStore on real files in a private temporary folder and checks what lies on disk
// afterwards. The constructor reads the file, SetInt changes values in memory, and Save, or
// RequestSave followed by SaveRequested, writes them out. By default a store holds its file for
// itself until it is destroyed, so tests that reopen a file first end the earlier store's scope.
// Shared stores can be open side by side and merge their changes when saving. The fixture collects
// log messages above Info, and Files lists the folder, so stray or missing files show up.
class StoreTest : public ::testing::Test {
protected:
    StoreTest()
        : sink_([this](LogLevel level, std::string_view text) {
              if (level != LogLevel::Info) warnings.emplace_back(text);
          }) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep tests that run at the same time out of each other's
        // folder.
        dir = fs::temp_directory_path() /
              ("spellrace-store-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        // An earlier run that was cut off may have left a folder with the same name.
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / "progress.json").string();
    }
    ~StoreTest() override { fs::remove_all(dir); }

    // The stream is a temporary, so the text is flushed and the file closed before the call
    // returns.
    void Write(const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }
    [[nodiscard]] static std::string Read(const std::string& path) {
        // A missing file reads as an empty string, not as an error.
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    [[nodiscard]] std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        // Directory iteration has no set order, so the names are sorted to make lists comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
    std::string file;
    std::vector<std::string> warnings;

private:
    // Declared last, so that warnings exists before the sink can write to it and the sink is
    // removed before warnings is destroyed.
    LogSinkScope sink_;
};

}  // namespace

TEST_F(StoreTest, AMissingFileReadsAsDefaultsAndIsCreatedBySave) {
    ProgressStore store(file);
    EXPECT_EQ(store.GetInt("CURRENT_LEVEL", 1), 1);
    // Asking with a default does not store the default.
    EXPECT_FALSE(store.HasKey("CURRENT_LEVEL"));
    EXPECT_TRUE(warnings.empty());
    store.SetInt("CURRENT_LEVEL", 4);
    EXPECT_TRUE(store.Save());
    // The lock file stays beside the store after the save.
    EXPECT_EQ(Files(), (std::vector<std::string>{"progress.json", "progress.json.lock"}))
        << "no temporary file is left behind";
}

TEST_F(StoreTest, SavedValuesReadBackFromTheFile) {
    {
        ProgressStore store(file);
        store.SetInt("CURRENT_LEVEL", 13);
        store.SetInt("LAST_RANDOM_LEVEL", 7);
        // The smallest 32-bit value, written as a difference because 2147483648 on its own does
        // not fit an int.
        store.SetInt("DIAMONDS", -2147483647 - 1);
        store.SetInt("LEVEL_FAIL", 2147483647);
        ASSERT_TRUE(store.Save());
        // Destroying the store does not save, so the reopened file must still say 13.
        store.SetInt("CURRENT_LEVEL", 14);  // written but never saved
    }
    ProgressStore again(file);
    EXPECT_EQ(again.GetInt("CURRENT_LEVEL", 1), 13);
    EXPECT_EQ(again.GetInt("LAST_RANDOM_LEVEL", 1), 7);
    EXPECT_EQ(again.GetInt("DIAMONDS", 0), -2147483647 - 1);
    EXPECT_EQ(again.GetInt("LEVEL_FAIL", 0), 2147483647);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(StoreTest, ASaveThatCannotBeWrittenLeavesTheOldFileWholeAndNoTemporaryFile) {
    if (!game::testing::kKernelFiles) GTEST_SKIP() << "needs a kernel's file system";
    {
        ProgressStore store(file);
        store.SetInt("CURRENT_LEVEL", 3);
        ASSERT_TRUE(store.Save());
    }
    const std::string before = Read(file);
    ProgressStore store(file);
    store.SetInt("CURRENT_LEVEL", 4);
    // A file size limit makes the write fail as a full disk would, even for root.
    bool saved = true;
    // Eight bytes are fewer than the store's text needs, so the write breaks off part-way. The old
    // file survives because new content goes to a temporary file first.
    game::testing::WithFileSizeLimit(8, [&] { saved = store.Save(); });
    EXPECT_FALSE(saved);
    EXPECT_EQ(Read(file), before);
    EXPECT_EQ(Files(), (std::vector<std::string>{"progress.json", "progress.json.lock"}));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file), std::string::npos) << warnings[0];
    // The failure is told until a save reaches the file.
    EXPECT_EQ(store.saveError(), "cannot save progress store " + file + ": File too large");
    // The same store tries again without the limit: the failed save did not lose the value 4.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.saveError(), "");
    EXPECT_NE(Read(file), before);
}

TEST_F(StoreTest, ADamagedFileIsKeptAsideWithOneWarningAndTheStoreStartsFromDefaults) {
    struct Case {
        const char* name;
        const char* text;
    };
    // Each text has a single defect. The two DIAMONDS values near 32 bits lie one step outside the
    // range, and the last is the largest unsigned 64-bit number, which a signed parser could turn
    // negative.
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
        // The previous case left a fresh store, a damaged file and a lock, which would spoil the
        // file count below.
        fs::remove_all(dir);
        fs::create_directories(dir);
        warnings.clear();
        Write(c.text);
        {
            ProgressStore store(file);
            // In the cut-short case the level 4 is still legible, yet the default comes back: one
            // defect discards the whole file.
            EXPECT_EQ(store.GetInt("CURRENT_LEVEL", 1), 1) << c.name;
            EXPECT_EQ(store.GetInt("DIAMONDS", 0), 0) << c.name;
            // Stops the test if empty, because the name is dereferenced on the next line.
            ASSERT_TRUE(store.setAside()) << c.name;
            EXPECT_EQ(Read(*store.setAside()), c.text) << c.name << ": the damaged file is kept as it was";
            // The damaged file was moved, not copied.
            EXPECT_FALSE(fs::exists(file)) << c.name;
            ASSERT_EQ(warnings.size(), 1u) << c.name;
            EXPECT_NE(warnings[0].find(*store.setAside()), std::string::npos) << c.name << ": " << warnings[0];

            // The next save starts a fresh file and leaves the damaged one alone.
            store.SetInt("CURRENT_LEVEL", 2);
            ASSERT_TRUE(store.Save()) << c.name;
            EXPECT_EQ(Files().size(), 3u) << c.name << ": the store, the damaged file and the lock";
        }
        // The store above is gone by now, so the file is free to be opened again.
        EXPECT_EQ(ProgressStore(file).GetInt("CURRENT_LEVEL", 1), 2) << c.name;
    }
}

TEST_F(StoreTest, TwoDamagedFilesInARowAreBothKept) {
    Write("garbage one");
    // The store is a temporary that ends with this statement. auto copies the name out of it, and
    // the file is free for the next round.
    const auto first = ProgressStore(file).setAside();
    Write("garbage two");
    const auto second = ProgressStore(file).setAside();
    ASSERT_TRUE(first && second);
    // With a repeated name the second file would have replaced the first.
    EXPECT_NE(*first, *second);
    EXPECT_EQ(Read(*first), "garbage one");
    EXPECT_EQ(Read(*second), "garbage two");
}

TEST_F(StoreTest, TheObserverSeesEveryWriteAndSave) {
    // Without a path there is no file, and Save still reports success.
    ProgressStore store;  // in memory
    std::vector<std::string> seen;
    store.SetObserver({[&](const std::string& key, int32_t v) { seen.push_back(key + "=" + std::to_string(v)); },
                       [&] { seen.push_back("save"); }});
    store.SetInt("LEVEL_FAIL", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(seen, (std::vector<std::string>{"LEVEL_FAIL=1", "save"}));
}

TEST_F(StoreTest, APathThatIsNotAFileIsAnErrorAndNothingIsTouched) {
    if (!game::testing::kKernelFiles) GTEST_SKIP() << "needs a kernel's file system";
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* says;
    };
    // A plain open of a FIFO waits until somebody writes to it, so what the path names has to be
    // known before reading begins.
    const std::vector<Case> cases = {
        {"directory", [](const std::string& p) { fs::create_directory(p); }, "is a directory"},
        {"FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }, "is a FIFO"},
        {"link to a device", [](const std::string& p) { fs::create_symlink("/dev/null", p); }, "is a device"},
        {"link to a directory",
         [this](const std::string& p) {
             fs::create_directory(dir / "elsewhere");
             fs::create_symlink(dir / "elsewhere", p);
         },
         "is a directory"},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(file);
        // Taken after the obstacle is made, so the comparison shows what the store itself did.
        const auto before = Files();
        try {
            ProgressStore store(file);
            // Reached only if the constructor did not throw; it records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const StoreError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(file), std::string::npos) << c.name << ": " << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;
        }
        EXPECT_EQ(Files(), before) << c.name << ": nothing is created, moved or set aside";
        EXPECT_TRUE(warnings.empty()) << c.name;
    }
    // A save or a move that followed the link would have replaced the device itself.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(StoreTest, AnUnreadableFileIsAnErrorAndIsNeverSetAside) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    Write(R"({"CURRENT_LEVEL": 5})");
    ::chmod(file.c_str(), 0);
    EXPECT_THROW(ProgressStore store(file), StoreError);
    ::chmod(file.c_str(), 0600);
    // The file was refused before anything was created, so there is not even a lock file.
    EXPECT_EQ(Files(), std::vector<std::string>{"progress.json"});
    // With the permissions back the value is intact. A file that cannot be read is not treated as
    // damaged.
    EXPECT_EQ(ProgressStore(file).GetInt("CURRENT_LEVEL", 1), 5);
}

TEST_F(StoreTest, ASymlinkedStoreIsSavedThroughTheLinkAndTheLinkStays) {
    fs::create_directory(dir / "real");
    const fs::path target = dir / "real" / "progress.json";
    std::ofstream(target) << R"({"CURRENT_LEVEL": 6})";
    // The link text is relative and is resolved from the folder that holds the link.
    fs::create_symlink(fs::path("real") / "progress.json", file);
    {
        ProgressStore store(file);
        EXPECT_EQ(store.GetInt("CURRENT_LEVEL", 1), 6);
        store.SetInt("CURRENT_LEVEL", 7);
        ASSERT_TRUE(store.Save());
    }
    // Renaming a new file onto the link's own name would have turned the link into a plain file.
    EXPECT_TRUE(fs::is_symlink(file));
    // Opening the target by its own path shows that the 7 arrived there.
    EXPECT_EQ(ProgressStore(target.string()).GetInt("CURRENT_LEVEL", 1), 7);
    // Through a dangling link the first save creates the target.
    fs::remove(target);
    {
        ProgressStore store(file);
        store.SetInt("CURRENT_LEVEL", 2);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_TRUE(fs::is_symlink(file));
    // The link alone was left after the removal, so this target was made by the save.
    EXPECT_EQ(ProgressStore(target.string()).GetInt("CURRENT_LEVEL", 1), 2);
}

TEST_F(StoreTest, WhatLiesAtTheOldTemporaryNameIsNeitherFollowedNorInTheWay) {
    Write(R"({"CURRENT_LEVEL": 3})");
    const fs::path victim = dir / "victim.txt";
    std::ofstream(victim) << "keep me";
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    const std::vector<Case> cases = {
        {"symlink", [&] { fs::create_symlink(victim, file + ".tmp"); }},
        {"directory", [&] { fs::create_directory(file + ".tmp"); }},
    };
    for (const Case& c : cases) {
        // Applied to a symlink, this removes the link and leaves victim.txt in place.
        fs::remove_all(file + ".tmp");
        c.make();
        warnings.clear();
        {
            ProgressStore store(file);
            // Each case adds one to the stored level, so 3 becomes 5 after both and proves that
            // both saves reached the file.
            store.SetInt("CURRENT_LEVEL", store.GetInt("CURRENT_LEVEL", 1) + 1);
            EXPECT_TRUE(store.Save()) << c.name;
        }
        EXPECT_TRUE(warnings.empty()) << c.name;
        EXPECT_EQ(Read(victim.string()), "keep me") << c.name;
        // symlink_status looks at the link itself and would notice its removal even though the
        // victim is still there.
        EXPECT_TRUE(fs::exists(fs::symlink_status(file + ".tmp"))) << c.name << ": not ours to remove";
    }
    EXPECT_EQ(ProgressStore(file).GetInt("CURRENT_LEVEL", 1), 5);
}

TEST_F(StoreTest, TemporaryFilesThatKilledSavesLeftAreRemovedAtTheStart) {
    Write(R"({"CURRENT_LEVEL": 3})");
    std::ofstream(file + ".tmp-123-1-abcdef01") << R"({"CURRENT_LEV)";
    // A plain file under this name is removed, unlike the symlink and the directory in the test
    // before, which stay.
    std::ofstream(file + ".tmp") << R"({"CURRENT)";
    ProgressStore store(file);
    EXPECT_EQ(store.GetInt("CURRENT_LEVEL", 1), 3);
    EXPECT_EQ(Files(), (std::vector<std::string>{"progress.json", "progress.json.lock"}));
}

TEST_F(StoreTest, OneStoreFileHasOneHolderAtATime) {
    if (!game::testing::kKernelFiles) GTEST_SKIP() << "needs a kernel's file system";
    Write(R"({"CURRENT_LEVEL": 3})");
    fs::create_symlink(file, dir / "other-name.json");
    fs::create_directory(dir / "elsewhere");
    // A hard link is the same file under another name in another folder, so comparing paths, even
    // with symlinks resolved, would not detect it. The hold has to belong to the file.
    fs::create_hard_link(file, dir / "elsewhere" / "hard-link.json");
    const auto refused = [](const std::string& again) {
        try {
            ProgressStore second(again);
            ADD_FAILURE() << again << ": a second holder was let in";
        } catch (const StoreError& e) {
            EXPECT_NE(std::string(e.what()).find("is in use by another game"), std::string::npos) << e.what();
        }
        // Check must give the same refusal as the constructor, without opening a store.
        EXPECT_THROW(ProgressStore::Check(again, "progress store", ProgressStore::Access::OneGame), StoreError)
            << again;
    };
    {
        ProgressStore first(file);
        for (const fs::path& again : {fs::path(file), dir / "other-name.json", dir / "elsewhere" / "hard-link.json"})
            refused(again);
        EXPECT_EQ(first.GetInt("CURRENT_LEVEL", 1), 3);
        // A save puts a new file in its place, held as the old one was.
        first.SetInt("CURRENT_LEVEL", 4);
        ASSERT_TRUE(first.Save());
        // Links to the file that the save put in place; hard-link.json still names the old one. A
        // hold that had stayed on the old file would let this name in.
        fs::create_hard_link(file, dir / "elsewhere" / "after-save.json");
        refused((dir / "elsewhere" / "after-save.json").string());
    }
    // The hold ends with the store's scope.
    EXPECT_EQ(ProgressStore(file).GetInt("CURRENT_LEVEL", 1), 4) << "free again once the holder is gone";
}

TEST_F(StoreTest, RequestedSavesWaitAndBecomeOne) {
    ProgressStore store(file);
    int saves = 0;
    store.SetObserver({[](const std::string&, int32_t) {}, [&] { ++saves; }});
    store.SetInt("CURRENT_LEVEL", 4);
    store.RequestSave();
    store.SetInt("DIAMONDS", 50);
    store.RequestSave();
    EXPECT_FALSE(fs::exists(file)) << "nothing is written before the end of the frame";
    store.SaveRequested();
    // Nothing is pending any more, so this call writes nothing and the count stays at 1.
    store.SaveRequested();
    EXPECT_EQ(saves, 1);
    const std::string text = Read(file);
    EXPECT_NE(text.find("\"CURRENT_LEVEL\": 4"), std::string::npos) << text;
    // The single write carries both values, including the one set after the first request.
    EXPECT_NE(text.find("\"DIAMONDS\": 50"), std::string::npos) << text;
}

TEST_F(StoreTest, AGamePlayedAsideReadsBackItsWritesAndNeitherWritesNorSavesThem) {
    ProgressStore store(file);
    std::vector<std::string> seen;
    store.SetObserver({[&](const std::string& key, int32_t v) { seen.push_back(key + "=" + std::to_string(v)); },
                       [&] { seen.push_back("save"); }});
    store.SetInt("CURRENT_LEVEL", 5);
    // Lays a separate set of values over the store: reads see 9 while the stored 5 stays
    // underneath.
    store.PlayAside({{"CURRENT_LEVEL", 9}});
    EXPECT_EQ(store.GetInt("CURRENT_LEVEL", 1), 9) << "the aside start first";
    EXPECT_EQ(store.GetStoredInt("CURRENT_LEVEL", 1), 5);
    store.SetInt("CURRENT_LEVEL", 10);
    store.SetInt("DIAMONDS", 70);
    EXPECT_EQ(store.GetInt("CURRENT_LEVEL", 1), 10);
    EXPECT_EQ(store.GetInt("DIAMONDS", 0), 70);
    store.RequestSave();
    // The value from before the overlay is still saved here or earlier, but 10 and 70 reach
    // neither the file nor the observer.
    store.SaveRequested();
    EXPECT_EQ(seen, (std::vector<std::string>{"CURRENT_LEVEL=5", "save"}))
        << "only the write made before, with its save";
    store.EndAside();
    EXPECT_EQ(store.GetInt("CURRENT_LEVEL", 1), 5);
    // DIAMONDS was never stored, so dropping the overlay brings back the default.
    EXPECT_EQ(store.GetInt("DIAMONDS", 0), 0) << "what was written aside is dropped";
    store.SetInt("DIAMONDS", 3);
    store.RequestSave();
    store.SaveRequested();
    EXPECT_NE(Read(file).find("\"DIAMONDS\": 3"), std::string::npos) << "writes reach the file again";
}

TEST(StoreFolder, TheFolderSyncedAfterASaveIsTheFilesWhateverItsSpelling) {
    // A bare file name gives "." and a file in the root gives "/", never an empty name, which
    // could not be opened as a folder.
    const std::pair<const char*, const char*> cases[] = {
        {"s.json", "."}, {"./s.json", "."}, {"saves/s.json", "saves"}, {"/s.json", "/"}, {"/a/b/s.json", "/a/b"},
    };
    for (const auto& [file, folder] : cases) EXPECT_EQ(FolderOf(file), folder) << file;
}

// The settings file is shared by every game: a value no switch can hold is dropped alone, a save
// changes only what this game switched, and only the leftovers of games that have ended are removed.
TEST_F(StoreTest, ASharedStoreLeavesOutOnlyTheValueThatIsNoInteger) {
    // 1099511627776 is 2 to the power 40; its low 32 bits are all zero, so a careless cut to 32
    // bits would pass it off as a valid 0.
    const std::pair<const char*, const char*> cases[] = {
        {"boolean", "true"},
        {"fraction", "1.5"},
        {"text", "\"on\""},
        {"null", "null"},
        {"past 32 bits", "1099511627776"},
        {"nested", "{\"on\": 1}"},
    };
    for (const auto& [name, value] : cases) {
        warnings.clear();
        const std::string text = std::string("{\"sound\": ") + value + ", \"haptics\": 0}";
        Write(text);
        ProgressStore store(file, "settings file", ProgressStore::Access::Shared);
        EXPECT_FALSE(store.HasKey("sound")) << name;
        EXPECT_EQ(store.GetInt("haptics", 1), 0) << name << ": the good value is kept";
        // A store held by one game sets the whole file aside for such a value; here that would
        // take the other games' settings with it.
        EXPECT_FALSE(store.setAside()) << name;
        EXPECT_EQ(Read(file), text) << name << ": the file stays as it is";
        ASSERT_EQ(warnings.size(), 1u) << name;
        EXPECT_NE(warnings[0].find(file + ": the value of \"sound\""), std::string::npos)
            << name << ": " << warnings[0];
    }
}

TEST_F(StoreTest, TwoGamesOnASharedStoreKeepEachOthersSwitches) {
    Write(R"({"sound": 1, "haptics": 1, "leftHandedPad": 0})");
    ProgressStore first(file, "settings file", ProgressStore::Access::Shared);
    // Both read the file before either saves, so each one's copy of the other's switch goes out of
    // date.
    ProgressStore second(file, "settings file", ProgressStore::Access::Shared);
    first.SetInt("sound", 0);
    ASSERT_TRUE(first.Save());
    second.SetInt("haptics", 0);
    // This store still remembers sound as 1, but it never set it, so the 0 written by the first
    // store must survive.
    ASSERT_TRUE(second.Save());
    first.SetInt("leftHandedPad", 1);
    ASSERT_TRUE(first.Save());
    std::string error;
    // Together the three saves leave haptics 0, leftHandedPad 1 and sound 0, each as its last
    // writer set it.
    EXPECT_EQ(ProgressStore::Parse(Read(file), error),
              (std::map<std::string, int32_t>{{"haptics", 0}, {"leftHandedPad", 1}, {"sound", 0}}));
    EXPECT_EQ(first.GetInt("haptics", 1), 0) << "a save also brings in what the other game switched";
}

TEST_F(StoreTest, ASharedStoreRemovesOnlyTheTemporaryFilesOfGamesThatHaveEnded) {
    if (!game::testing::kKernelFiles) GTEST_SKIP() << "needs processes that end";
    Write(R"({"sound": 0})");
    // A process that has ended: a child that exited and was reaped.
    const pid_t gone = ::fork();
    // _exit leaves at once, without running the test framework's exit handlers in the child.
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    // The number after ".tmp-" is the id of the process that made the file. The child has been
    // reaped, so no process has this id.
    const std::string ended = "progress.json.tmp-" + std::to_string(gone) + "-1";
    // Carries the id of this very process, which is certainly running.
    const std::string running = "progress.json.tmp-" + std::to_string(::getpid()) + "-7";
    for (const std::string& name : {ended, running, std::string("progress.json.tmp")})
        std::ofstream(dir / name) << R"({"so)";
    ProgressStore store(file, "settings file", ProgressStore::Access::Shared);
    EXPECT_EQ(store.GetInt("sound", 1), 0);
    // The plain ".tmp" file names no process and is removed along with the ended one. A shared
    // store also leaves no lock file behind.
    EXPECT_EQ(Files(), (std::vector<std::string>{"progress.json", running})) << "a running game's save is left alone";
}
