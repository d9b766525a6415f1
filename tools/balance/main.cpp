// spellrace-balance: plays every level headless with the autoplay bot at three human paces over many
// seeds and prints a table of the win rate and the mean time of the won races.
//
// Each game is its own process of the game binary (a fresh store holding the level number, so the
// AI types at that level's pace), several at a time.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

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

std::string SelfDir(const char* argv0) {
    std::error_code ec;
    auto p = std::filesystem::canonical("/proc/self/exe", ec);
    return ec ? std::filesystem::path(argv0).parent_path().string() : p.parent_path().string();
}

}  // namespace

int main(int argc, char** argv) {
    int seeds = 20, jobs = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    std::string binary = SelfDir(argv[0]) + "/spellrace";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seeds" && i + 1 < argc) seeds = std::atoi(argv[++i]);
        else if (a == "--jobs" && i + 1 < argc) jobs = std::atoi(argv[++i]);
        else if (a == "--binary" && i + 1 < argc) binary = argv[++i];
        else {
            std::fprintf(stderr, "usage: spellrace-balance [--seeds N] [--jobs J] [--binary PATH]\n");
            return 2;
        }
    }
    if (seeds < 1 || jobs < 1) return 2;
    const std::vector<std::string> paces = {"quick", "average", "slow"};
    std::vector<Job> todo;
    for (int level = 1; level <= 12; ++level)
        for (const auto& pace : paces)
            for (int s = 1; s <= seeds; ++s) todo.push_back({level, pace, s});

    std::string tmpl = (std::filesystem::temp_directory_path() / "spellrace-balance-XXXXXX").string();
    const std::string dir = mkdtemp(tmpl.data());
    std::map<std::pair<int, std::string>, Result> results;
    std::map<pid_t, size_t> running;
    std::vector<std::string> outputs(todo.size());
    size_t next = 0;
    auto launch = [&](size_t k) {
        const Job& j = todo[k];
        const std::string tag = dir + "/" + std::to_string(k);
        std::ofstream(tag + ".store") << "{\"CURRENT_LEVEL\": " << j.level << "}\n";
        const pid_t pid = fork();
        if (pid == 0) {
            const std::string out = tag + ".out";
            if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen("/dev/null", "w", stderr)) _exit(127);
            const std::string lvl = std::to_string(j.level), seed = std::to_string(j.seed), store = tag + ".store",
                              analytics = tag + ".analytics";
            execl(binary.c_str(), binary.c_str(), "--headless", "--quiet", "--autoplay", "--until", "end", "--level", lvl.c_str(),
                  "--pace", j.pace.c_str(), "--seed", seed.c_str(), "--store", store.c_str(), "--analytics",
                  analytics.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        running[pid] = k;
    };
    while (next < todo.size() || !running.empty()) {
        while (next < todo.size() && static_cast<int>(running.size()) < jobs) launch(next++);
        int status = 0;
        const pid_t pid = wait(&status);
        if (pid < 0) break;
        const size_t k = running[pid];
        running.erase(pid);
        const Job& j = todo[k];
        std::ifstream in(dir + "/" + std::to_string(k) + ".out");
        std::string line, last;
        while (std::getline(in, line))
            if (!line.empty()) last = line;
        Result& r = results[{j.level, j.pace}];
        ++r.games;
        std::smatch m;
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::regex_search(last, m, std::regex(" win .*time=([0-9.]+)s"))) {
            ++r.wins;
            r.winSeconds += std::stod(m[1]);
        } else if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
            std::fprintf(stderr, "Level%d %s seed %d: %s\n", j.level, j.pace.c_str(), j.seed, last.c_str());
        }
    }
    std::filesystem::remove_all(dir);

    std::printf("| level | quick: won | quick: mean time | average: won | average: mean time | slow: won | slow: mean time |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (int level = 1; level <= 12; ++level) {
        std::printf("| %d |", level);
        for (const auto& pace : paces) {
            const Result& r = results[{level, pace}];
            std::printf(" %d/%d |", r.wins, r.games);
            if (r.wins) std::printf(" %.1f s |", r.winSeconds / r.wins);
            else std::printf(" – |");
        }
        std::printf("\n");
    }
    return 0;
}
