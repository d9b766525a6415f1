// The game killed at random moments while the bot wins level after level: the store file is whole
// after every kill, and the progress in it never goes back.
#include "RunGame.h"

#include "app/Session.h"
#include "engine/store/progress_store.h"
#include "support/KernelFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <random>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

using e2e::Scratch;
namespace fs = std::filesystem;

namespace {

constexpr int kKills = 240;

/// Starts the game with `args` (no shell), its output appended to `log`; returns its process id.
pid_t StartGame(const std::vector<std::string>& args, const std::string& log) {
    std::vector<std::string> all{SPELLRACE_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd >= 0) {
            ::dup2(fd, STDOUT_FILENO);
            ::dup2(fd, STDERR_FILENO);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

/// Waits for the game; its exit status, or -signal when a signal ended it.
int Wait(pid_t pid) {
    int raw = 0;
    while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {}
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? -WTERMSIG(raw) : -1000;
}

/// Sees the game open its temporary store file, which it does once at the start of every save.
class SaveWatch {
public:
    explicit SaveWatch(const std::string& dir) : fd_(::inotify_init1(IN_CLOEXEC)) {
        ::inotify_add_watch(fd_, dir.c_str(), IN_OPEN);
    }
    ~SaveWatch() { ::close(fd_); }
    SaveWatch(const SaveWatch&) = delete;
    SaveWatch& operator=(const SaveWatch&) = delete;

    /// Waits until `saves` saves have begun; false when `timeout` passed first.
    bool WaitForSaves(int saves, std::chrono::milliseconds timeout) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        alignas(inotify_event) char buf[4096];
        while (seen_ < saves) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            pollfd p{fd_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
                if (e->len && std::string(e->name).rfind("store.json.tmp-", 0) == 0) ++seen_;
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        return true;
    }

private:
    int fd_;
    int seen_ = 0;
};

/// The progress that only ever grows: the next level and the diamonds of all won levels.
struct Progress {
    int32_t level = 1;
    int32_t diamonds = 0;
};

/// Reads the store as the next start would; a fault is reported and leaves `out` alone. Once a store
/// has been saved it never goes missing.
::testing::AssertionResult ReadStore(const Scratch& s, bool saved, Progress& out) {
    if (!fs::exists(s.Path("store.json")))
        return saved ? ::testing::AssertionFailure() << "the store is gone" : ::testing::AssertionSuccess();
    std::string error;
    const std::string text = s.Read("store.json");
    const auto values = engine::ProgressStore::Parse(text, error);
    if (!values) return ::testing::AssertionFailure() << "the store is not whole (" << error << "):\n" << text;
    const auto get = [&](const char* key, int32_t fallback) {
        const auto it = values->find(key);
        return it == values->end() ? fallback : it->second;
    };
    out = {get("CURRENT_LEVEL", 1), get("DIAMONDS", 0)};
    return ::testing::AssertionSuccess();
}

/// The newest temporary file a save left beside the store, if any.
std::optional<fs::path> Leftover(const Scratch& s) {
    std::optional<fs::path> newest;
    for (const auto& f : s.Files())
        if (f.rfind("store.json.tmp-", 0) == 0) newest = s.Path(f);
    return newest;
}

/// What the folder holds besides the store: a temporary file a kill cut short is harmless (the next
/// start removes it), a file set aside as damaged means a start found the store broken.
::testing::AssertionResult NothingSetAside(const Scratch& s) {
    for (const auto& f : s.Files())
        if (f.rfind("store.json.damaged", 0) == 0)
            return ::testing::AssertionFailure() << "a start found the store damaged: " << f;
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(SaveSafety, KillsAtRandomMomentsNeverBreakTheStoreOrLoseProgress) {
    Scratch s;
    const auto game = [&](int seed, const std::string& games) {
        return StartGame({"--headless", "--autoplay", "--quiet", "--games", games, "--seed", std::to_string(seed),
                          "--store", s.Path("store.json"), "--analytics", s.Path("analytics.jsonl")},
                         s.Path("game.log"));
    };

    // How long one level from a fresh start takes on this build; kills spread over two of those land
    // before the first save, during saves and between levels.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_GE(Wait(game(0, "1")), 0) << s.Read("game.log");
    const auto level =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    fs::remove(s.Path("store.json"));

    // Every other kill comes a random time after the start; the others a random moment after the
    // start of one of the run's first saves, while the file is written, flushed or renamed.
    std::mt19937 random(20240601);
    std::uniform_int_distribution<long> delay(1000, std::max<long>(2000, 2 * level.count()));
    std::uniform_int_distribution<int> save(1, 4);
    std::uniform_int_distribution<long> intoSave(0, 1500);
    Progress seen;
    bool stored = false;
    int cutShort = 0;  // kills that left a new temporary file: the kill landed inside a save
    fs::path tmpLeft;
    int progressed = 0;  // runs after which the store held more than before
    for (int seed = 1; seed <= kKills; ++seed) {
        SaveWatch saves(s.dir());
        const pid_t pid = game(seed, "1000");
        ASSERT_GT(pid, 0);
        if (seed % 2) {
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        } else {
            saves.WaitForSaves(save(random), std::chrono::duration_cast<std::chrono::milliseconds>(20 * level));
            std::this_thread::sleep_for(std::chrono::microseconds(intoSave(random)));
        }
        ::kill(pid, SIGKILL);
        const int status = Wait(pid);
        ASSERT_EQ(status, -SIGKILL) << "seed " << seed << ": the game ended by itself\n" << s.Read("game.log");

        Progress now = seen;
        ASSERT_TRUE(ReadStore(s, stored, now)) << "after kill " << seed;
        ASSERT_TRUE(NothingSetAside(s)) << "after kill " << seed;
        ASSERT_GE(now.level, seen.level) << "after kill " << seed << ": CURRENT_LEVEL went back";
        ASSERT_GE(now.diamonds, seen.diamonds) << "after kill " << seed << ": DIAMONDS went back";
        progressed += now.level > seen.level;
        if (const auto tmp = Leftover(s)) {
            cutShort += *tmp != tmpLeft;
            tmpLeft = *tmp;
        }
        seen = now;
        stored = stored || fs::exists(s.Path("store.json"));
    }
    ::testing::Test::RecordProperty("levels_won", seen.level - 1);
    ::testing::Test::RecordProperty("kills_inside_a_save", cutShort);
    ::testing::Test::RecordProperty("runs_that_progressed", progressed);
    EXPECT_GT(seen.level, 1) << "no kill came late enough for a level to be won";

    // A last run to its end starts over whatever the kills left and saves over any cut-short file.
    const int last = Wait(game(kKills + 1, "1"));
    EXPECT_TRUE(last == 0 || last == 1) << last << "\n" << s.Read("game.log");
    Progress end = seen;
    ASSERT_TRUE(ReadStore(s, true, end));
    EXPECT_TRUE(NothingSetAside(s));
    EXPECT_GE(end.level, seen.level);
    EXPECT_FALSE(Leftover(s));
}

// A save cut short leaves half a temporary file beside the whole store; the next start reads the
// store, not the leftover, and removes the leftover.
TEST(SaveSafety, AHalfWrittenTemporaryFileIsIgnoredAndReplaced) {
    Scratch s;
    s.Write("store.json", "{\n  \"CURRENT_LEVEL\": 4,\n  \"DIAMONDS\": 9\n}\n");
    s.Write("store.json.tmp", "{\n  \"CURRENT_LEVEL\": 5,\n  \"DIAM");
    const auto run = e2e::RunGame(s, "--store " + s.Path("store.json") + " --seed 5 --autoplay");
    ASSERT_TRUE(run.status == 0 || run.status == 1) << run.output;
    EXPECT_EQ(run.Count("log", "warning"), 0) << run.output;
    EXPECT_EQ(run.Count("scene", "Level4"), 1);
    EXPECT_GE(run.Count("store", "save"), 1);
    EXPECT_FALSE(fs::exists(s.Path("store.json.tmp")));
    Progress end;
    ASSERT_TRUE(ReadStore(s, true, end));
    EXPECT_GE(end.level, 4);
    EXPECT_GE(end.diamonds, 9);
}

// A save folder the player may not write to: the game plays from the stored progress, says once that
// it cannot save, and leaves the folder exactly as it was.
TEST(SaveSafety, AReadOnlySaveFolderIsPlayedFromWithoutSaving) {
    Scratch s;
    // Root writes anywhere: the game then runs as nobody, for whom the folder is read-only.
    const bool root = ::geteuid() == 0;
    fs::permissions(s.dir(), fs::perms::all);
    fs::create_directory(s.Path("saves"));
    const std::string stored = "{\n  \"CURRENT_LEVEL\": 3,\n  \"DIAMONDS\": 12\n}\n";
    s.Write("saves/store.json", stored);
    fs::permissions(s.Path("saves"), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Writable again when the test ends, so the scratch folder can go.
    const std::unique_ptr<const Scratch, void (*)(const Scratch*)> restore(
        &s, [](const Scratch* scratch) { fs::permissions(scratch->Path("saves"), fs::perms::owner_all); });
    const auto run =
        e2e::RunGame(s, "--store " + s.Path("saves/store.json") + " --seed 3 --autoplay",
                     root ? std::string("setpriv --reuid=65534 --regid=65534 --clear-groups ") + SPELLRACE_BINARY
                          : std::string(SPELLRACE_BINARY));
    ASSERT_TRUE(run.status == 0 || run.status == 1) << run.output;
    EXPECT_EQ(run.Count("scene", "Level3"), 1) << "the stored level is played";
    int said = 0;
    for (const auto& w : run.Lines("log", "warning"))
        said += w["text"].get<std::string>().find("progress store " + s.Path("saves/store.json") +
                                                  " cannot be saved") != std::string::npos;
    EXPECT_EQ(said, 1) << run.output;
    EXPECT_EQ(run.Count("log", "error"), 0) << run.output;
    EXPECT_EQ(run.Count("store", "save"), 0);
    EXPECT_EQ(s.Read("saves/store.json"), stored);
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(s.Path("saves"))) files.push_back(e.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"store.json"});
}

// A win on a disk with little room left: the progress is saved first, and a save of it that fails
// ends the run as an error. The disk is a small memory file system in a mount namespace of the test's
// own, filled up to the free pages each case leaves.
TEST(SaveSafety, ANearlyFullDiskKeepsTheWinFirstAndAFailedSaveIsAnError) {
    if (std::system("unshare -r -m true >/dev/null 2>&1") != 0) GTEST_SKIP() << "no mount namespace can be made here";
    constexpr const char* kStored = "{\n  \"CURRENT_LEVEL\": 1\n}\n";
    struct Case {
        const char* name;
        int freePages;
        int status;
        const char* level;  ///< the stored level after the run
        bool bestRunKept;
        const char* said;  ///< in the output
    };
    const Case cases[] = {
        // The progress's new file takes a page and gives back the old one's, which the new stats take;
        // the best run takes the second page, or with none left is not kept, and the game says so.
        {"two pages free", 2, 0, "\"CURRENT_LEVEL\": 2", true, "Level1 win"},
        {"one page free", 1, 0, "\"CURRENT_LEVEL\": 2", false, "The best run cannot be kept"},
        {"no page free", 0, 2, "\"CURRENT_LEVEL\": 1", false, "spellrace: cannot save progress store "},
    };
    for (const Case& c : cases) {
        Scratch s;
        fs::create_directories(s.Path("disk"));
        fs::create_directories(s.Path("after"));
        const std::string disk = s.Path("disk"), after = s.Path("after");
        const std::string game = std::string(SPELLRACE_BINARY) +
                                 " --headless --quiet --level 1 --seed 4 --autoplay --pace quick --store " + disk +
                                 "/progress.json --settings " + s.Path("settings.json") + " --analytics " +
                                 s.Path("analytics.jsonl") + " --trace " + s.Path("trace.jsonl");
        const std::string script = "mount -t tmpfs -o size=64k tmpfs " + disk +
                                   " || exit 1\n"
                                   "printf '" +
                                   std::string(kStored) + "' > " + disk +
                                   "/progress.json\n"
                                   "dd if=/dev/zero of=" +
                                   disk +
                                   "/fill bs=4096 2>/dev/null\n"
                                   "truncate -s -" +
                                   std::to_string(4096 * c.freePages) + " " + disk + "/fill\n" + game + " > " + after +
                                   "/output 2>&1\n"
                                   "echo $? > " +
                                   after +
                                   "/status\n"
                                   "cp -r " +
                                   disk + "/progress.json " + disk + "/records " + after +
                                   "/ 2>/dev/null\n"
                                   "exit 0\n";
        s.Write("disk.sh", script);
        ASSERT_EQ(std::system(("unshare -r -m sh " + s.Path("disk.sh")).c_str()), 0) << c.name;
        const std::string output = s.Read("after/output");
        EXPECT_EQ(s.Read("after/status"), std::to_string(c.status) + "\n") << c.name << ": " << output;
        EXPECT_NE(s.Read("after/progress.json").find(c.level), std::string::npos)
            << c.name << ": " << s.Read("after/progress.json");
        EXPECT_EQ(fs::exists(s.Path("after/records/Level1.script")), c.bestRunKept) << c.name << ": " << output;
        EXPECT_NE(output.find(c.said), std::string::npos) << c.name << ": " << output;
    }
}

// In the window the game plays on under a notice that says so, and the run still ends as an error.
TEST(SaveSafety, AWindowSaysOnScreenThatTheProgressIsNotSaved) {
    Scratch s;
    app::Options options;
    options.quiet = true;
    options.level = 1;
    options.seed = 4;
    options.autoplay = true;
    options.until = app::Until::Win;
    options.store = s.Path("store.json");
    options.analytics = s.Path("analytics.jsonl");
    options.settings = s.Path("settings.json");
    auto opened = app::Session::Open(options);
    ASSERT_TRUE(opened) << opened.why();
    app::Session& session = **opened;
    bool shown = false;
    // No byte fits: every save fails as on a full disk.
    game::testing::WithFileSizeLimit(1, [&] {
        for (bool playing = true; playing;) {
            session.BeforeFrame(session.runtime().time());
            session.runtime().Step(options.dt);
            playing = session.AfterFrame();
            const engine::GameObject* notice = session.level().unsavedNotice.Get();
            ASSERT_TRUE(notice);
            shown = shown || notice->activeInHierarchy();
        }
    });
    EXPECT_TRUE(shown);
    const engine::GameObject* won = session.level().winView.Get();
    EXPECT_TRUE(won && won->activeInHierarchy()) << "the game played on to its win view";
    EXPECT_EQ(session.Status(), app::kExitError);
    EXPECT_FALSE(fs::exists(s.Path("store.json")));
    EXPECT_FALSE(fs::exists(s.Path("records")));
}
