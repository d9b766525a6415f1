// spellrace-balance: plays every level headless with the autoplay bot at three human paces over many
// seeds and prints a table of the win rate and the mean time of the won races.
//
// Each game is its own process of the game binary (a fresh store holding the level number, so the
// AI types at that level's pace), several at a time.
#include "game/core/Progress.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kPaces = {"quick", "average", "slow"};

struct Settings {
    int seeds = 20;
    int jobs = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    std::string binary;  ///< the game binary; beside this tool by default
};

struct Job {
    int level;
    std::string pace;
    int seed;
};

struct Result {
    int games = 0;
    int wins = 0;
    double winSeconds = 0;
};

using Results = std::map<std::pair<int, std::string>, Result>;

std::string SelfDir(const char* argv0) {
    std::error_code ec;
    auto p = std::filesystem::canonical("/proc/self/exe", ec);
    return ec ? std::filesystem::path(argv0).parent_path().string() : p.parent_path().string();
}

/// The command line's settings; none (after the usage line) when it is not understood.
std::optional<Settings> ReadSettings(int argc, char** argv) {
    Settings s;
    s.binary = SelfDir(argv[0]) + "/spellrace";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seeds" && i + 1 < argc) s.seeds = std::atoi(argv[++i]);
        else if (a == "--jobs" && i + 1 < argc) s.jobs = std::atoi(argv[++i]);
        else if (a == "--binary" && i + 1 < argc) s.binary = argv[++i];
        else {
            std::fprintf(stderr, "usage: spellrace-balance [--seeds N] [--jobs J] [--binary PATH]\n");
            return std::nullopt;
        }
    }
    if (s.seeds < 1 || s.jobs < 1) return std::nullopt;
    return s;
}

/// Every level at every pace, `seeds` games each.
std::vector<Job> AllJobs(int seeds) {
    std::vector<Job> todo;
    for (int level = 1; level <= game::kAuthoredLevels; ++level)
        for (const auto& pace : kPaces)
            for (int s = 1; s <= seeds; ++s) todo.push_back({level, pace, s});
    return todo;
}

/// Starts the game of `job` with files under `tag` (its store, printout and analytics); its process id.
pid_t Launch(const Job& job, const std::string& binary, const std::string& tag) {
    std::ofstream(tag + ".store") << "{\"" << game::kCurrentLevelKey.name << "\": " << job.level << "}\n";
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string out = tag + ".out";
        if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen("/dev/null", "w", stderr)) _exit(127);
        const std::string lvl = std::to_string(job.level), seed = std::to_string(job.seed), store = tag + ".store",
                          analytics = tag + ".analytics";
        execl(binary.c_str(), binary.c_str(), "--headless", "--quiet", "--autoplay", "--until", "end", "--level", lvl.c_str(),
              "--pace", job.pace.c_str(), "--seed", seed.c_str(), "--store", store.c_str(), "--analytics",
              analytics.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

/// The last non-empty line a game printed: its summary.
std::string LastLine(const std::string& path) {
    std::ifstream in(path);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    return last;
}

/// Counts a finished game: a win with its time, or (for anything but a plain loss) a line on stderr.
void Tally(const Job& job, int status, const std::string& summary, Results& results) {
    Result& r = results[{job.level, job.pace}];
    ++r.games;
    std::smatch m;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::regex_search(summary, m, std::regex(" win .*time=([0-9.]+)s"))) {
        ++r.wins;
        r.winSeconds += std::stod(m[1]);
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        std::fprintf(stderr, "Level%d %s seed %d: %s\n", job.level, job.pace.c_str(), job.seed, summary.c_str());
    }
}

/// Plays every job, at most `jobs` games at a time, in a scratch folder removed afterwards.
Results PlayAll(const std::vector<Job>& todo, const Settings& settings) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "spellrace-balance-XXXXXX").string();
    const std::string dir = mkdtemp(tmpl.data());
    auto tag = [&dir](size_t k) { return dir + "/" + std::to_string(k); };
    Results results;
    std::map<pid_t, size_t> running;
    size_t next = 0;
    while (next < todo.size() || !running.empty()) {
        for (; next < todo.size() && static_cast<int>(running.size()) < settings.jobs; ++next)
            running[Launch(todo[next], settings.binary, tag(next))] = next;
        int status = 0;
        const pid_t pid = wait(&status);
        if (pid < 0) break;
        const size_t k = running[pid];
        running.erase(pid);
        Tally(todo[k], status, LastLine(tag(k) + ".out"), results);
    }
    std::filesystem::remove_all(dir);
    return results;
}

void PrintTable(Results& results) {
    std::printf("| level | quick: won | quick: mean time | average: won | average: mean time | slow: won | slow: mean time |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (int level = 1; level <= game::kAuthoredLevels; ++level) {
        std::printf("| %d |", level);
        for (const auto& pace : kPaces) {
            const Result& r = results[{level, pace}];
            std::printf(" %d/%d |", r.wins, r.games);
            if (r.wins) std::printf(" %.1f s |", r.winSeconds / r.wins);
            else std::printf(" – |");
        }
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Settings> settings = ReadSettings(argc, argv);
    if (!settings) return 2;
    Results results = PlayAll(AllJobs(settings->seeds), *settings);
    PrintTable(results);
    return 0;
}
