// spellrace-balance: plays every level headless with the autoplay bot at five human paces over many
// seeds and prints a table of the win rate and the mean time of the won races, and for the average
// and the eager pace the share of race frames in which the avatar's head stands in the free band of
// the race view, on two phone screens; then a table of how each pace ran: the share of the run its
// runner stood, when in the run its words were spelt, and how many wins took a word after the run's
// first third. With --framing FILE it first works out each level's camera placement from the stacks
// the average and the eager pace build and writes it to FILE.
//
// Each game is its own process of the game binary (a fresh store holding the level number, so the
// AI types at that level's pace), several at a time.
#include "game/core/Progress.h"
#include "game/level/CameraData.h"
#include "game/level/ContentDir.h"

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kPaces = {"quick", "average", "eager", "slow", "first-timer"};
/// The paces whose stacks the camera is placed for, and whose framing is measured.
const std::vector<std::string> kFramedPaces = {"average", "eager"};

struct PhoneScreen {
    int width, height;
};
/// The game's own headless screen first: the games of the win table are played on it.
const std::vector<PhoneScreen> kScreens = {{540, 960}, {390, 844}};
constexpr double kPlacementPercentile = 0.9;  ///< of the race frames' stack heights
/// Goals for the share of race frames with the head in the band, by pace.
const std::map<std::string, double> kInViewGoals = {{"average", 0.9}, {"eager", 0.75}};

struct Settings {
    int seeds = 20;
    int jobs = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    std::string binary;   ///< the game binary; beside this tool by default
    std::string framing;  ///< where to write the camera data first; empty: measure only
};

struct Job {
    int level;
    std::string pace;
    int seed;
    size_t screen = 0;  ///< into kScreens
};

struct Framing {
    int64_t raceFrames = 0, inBandFrames = 0;
    std::vector<int64_t> stackFrames;  ///< race frames at each stack height
};

/// A game's run, from the first tap to its finish line (or the end of a race lost before it): its
/// frames, those in which the runner stood, and the run frame at which each word was accepted.
struct Run {
    int64_t frames = 0, standing = 0;
    std::vector<int64_t> words;
};

/// The runs of many games of a pace.
struct Runs {
    int64_t frames = 0, standing = 0;
    std::array<int64_t, 3> wordsByThird{};  ///< the words spelt in each third of their run
    int wins = 0, winsWithLateWord = 0;     ///< won games, and those with a word after their run's first third
};

struct Result {
    int games = 0;
    int wins = 0;
    double winSeconds = 0;
    std::map<size_t, Framing> framing;  ///< by screen, for the framed paces
    Runs runs;                          ///< on the game's own screen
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
        if (a == "--seeds" && i + 1 < argc)
            s.seeds = std::atoi(argv[++i]);
        else if (a == "--jobs" && i + 1 < argc)
            s.jobs = std::atoi(argv[++i]);
        else if (a == "--binary" && i + 1 < argc)
            s.binary = argv[++i];
        else if (a == "--framing" && i + 1 < argc)
            s.framing = argv[++i];
        else {
            std::fprintf(stderr, "usage: spellrace-balance [--seeds N] [--jobs J] [--binary PATH] [--framing FILE]\n");
            return std::nullopt;
        }
    }
    if (s.seeds < 1 || s.jobs < 1) return std::nullopt;
    return s;
}

bool Framed(const std::string& pace) {
    return std::find(kFramedPaces.begin(), kFramedPaces.end(), pace) != kFramedPaces.end();
}

/// Every level at every pace, `seeds` games each; the framed paces on every screen.
std::vector<Job> AllJobs(int seeds) {
    std::vector<Job> todo;
    for (int level = 1; level <= game::kAuthoredLevels; ++level)
        for (const auto& pace : kPaces)
            for (size_t screen = 0; screen < (Framed(pace) ? kScreens.size() : 1); ++screen)
                for (int s = 1; s <= seeds; ++s) todo.push_back({level, pace, s, screen});
    return todo;
}

/// The framed paces on the game's own screen only: their stacks, for the camera placement.
std::vector<Job> StackJobs(int seeds) {
    std::vector<Job> todo;
    for (int level = 1; level <= game::kAuthoredLevels; ++level)
        for (const auto& pace : kFramedPaces)
            for (int s = 1; s <= seeds; ++s) todo.push_back({level, pace, s, 0});
    return todo;
}

/// Starts the game of `job` with files under `tag` (its store, settings, printout and analytics) that
/// no other game shares; its process id.
pid_t Launch(const Job& job, const std::string& binary, const std::string& tag) {
    std::ofstream(tag + ".store") << "{\"" << game::kCurrentLevelKey.name << "\": " << job.level << "}\n";
    const PhoneScreen& screen = kScreens[job.screen];
    std::ofstream(tag + ".script") << "at 0 screen " << screen.width << ' ' << screen.height << '\n';
    std::fflush(stdout);  // or the child would print what the parent has not yet
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string out = tag + ".out";
        if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen("/dev/null", "w", stderr)) _exit(127);
        const std::string lvl = std::to_string(job.level), seed = std::to_string(job.seed), store = tag + ".store",
                          settings = tag + ".settings", analytics = tag + ".analytics", script = tag + ".script",
                          framing = tag + ".framing";
        execl(binary.c_str(), binary.c_str(), "--headless", "--quiet", "--autoplay", "--until", "end", "--level",
              lvl.c_str(), "--pace", job.pace.c_str(), "--seed", seed.c_str(), "--store", store.c_str(), "--settings",
              settings.c_str(), "--analytics", analytics.c_str(), "--script", script.c_str(), "--framing-stats",
              framing.c_str(), static_cast<char*>(nullptr));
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

/// The figures a game wrote (see the game's --framing-stats): the race view's framing and its run; none
/// when it wrote none.
std::optional<std::pair<Framing, Run>> ReadFigures(const std::string& path) {
    std::ifstream in(path);
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    try {
        return std::pair{Framing{j.at("raceFrames").get<int64_t>(), j.at("inBandFrames").get<int64_t>(),
                                 j.at("stackFrames").get<std::vector<int64_t>>()},
                         Run{j.at("runFrames").get<int64_t>(), j.at("standingFrames").get<int64_t>(),
                             j.at("wordFrames").get<std::vector<int64_t>>()}};
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;  // no file, or not the game's figures
    }
}

/// The third of `run` (0, 1 or 2) in which its run frame `frame` (from 1) lies.
int ThirdOf(int64_t frame, const Run& run) {
    return static_cast<int>(std::clamp<int64_t>((frame - 1) * 3 / std::max<int64_t>(run.frames, 1), 0, 2));
}

void Add(Runs& to, const Run& run, bool won) {
    to.frames += run.frames;
    to.standing += run.standing;
    bool late = false;
    for (const int64_t frame : run.words) {
        const int third = ThirdOf(frame, run);
        ++to.wordsByThird[static_cast<size_t>(third)];
        late = late || third > 0;
    }
    to.wins += won;
    to.winsWithLateWord += won && late;
}

void Add(Framing& to, const Framing& f) {
    to.raceFrames += f.raceFrames;
    to.inBandFrames += f.inBandFrames;
    if (to.stackFrames.size() < f.stackFrames.size()) to.stackFrames.resize(f.stackFrames.size());
    for (size_t i = 0; i < f.stackFrames.size(); ++i) to.stackFrames[i] += f.stackFrames[i];
}

/// Counts a finished game: its framing on its screen, then (on the game's own screen) a win with its
/// time and its run, or (for anything but a plain loss) a line on stderr.
void Tally(const Job& job, int status, const std::string& summary,
           const std::optional<std::pair<Framing, Run>>& figures, Results& results) {
    Result& r = results[{job.level, job.pace}];
    if (figures) Add(r.framing[job.screen], figures->first);
    if (job.screen != 0) return;
    ++r.games;
    std::smatch m;
    const bool won = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                     std::regex_search(summary, m, std::regex(" win .*time=([0-9.]+)s"));
    if (won) {
        ++r.wins;
        r.winSeconds += std::stod(m[1]);
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        std::fprintf(stderr, "Level%d %s seed %d: %s\n", job.level, job.pace.c_str(), job.seed, summary.c_str());
    }
    if (figures) Add(r.runs, figures->second, won);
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
        Tally(todo[k], status, LastLine(tag(k) + ".out"), ReadFigures(tag(k) + ".framing"), results);
    }
    std::filesystem::remove_all(dir);
    return results;
}

/// The smallest stack height at or under which `share` of the race frames stood.
int Percentile(const std::vector<int64_t>& stackFrames, double share) {
    int64_t total = 0;
    for (const int64_t n : stackFrames) total += n;
    int64_t seen = 0;
    for (size_t h = 0; h < stackFrames.size(); ++h)
        if ((seen += stackFrames[h]) >= static_cast<int64_t>(share * static_cast<double>(total)))
            return static_cast<int>(h);
    return static_cast<int>(stackFrames.size()) - 1;
}

/// Each level's placement from the framed paces' stacks, written to `path` with the hash of the level
/// file it was worked out from; false when a level could not be read or the file written.
bool WritePlacements(Results& results, const std::string& path) {
    std::map<int, game::CameraPlacement> placements;
    const std::string content = game::ContentDir();
    for (int level = 1; level <= game::kAuthoredLevels; ++level) {
        Framing pooled;
        for (const auto& pace : kFramedPaces) Add(pooled, results[{level, pace}].framing[0]);
        std::ifstream in(content + "/levels/Level" + std::to_string(level) + ".json");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in && text.empty()) return false;
        placements[level] = {std::max(1, Percentile(pooled.stackFrames, kPlacementPercentile)), game::LevelHash(text)};
    }
    return game::WriteCameraData(path, placements);
}

void PrintTable(Results& results) {
    std::printf("| level |");
    for (const auto& pace : kPaces) std::printf(" %s: won | %s: mean time |", pace.c_str(), pace.c_str());
    for (const auto& pace : kFramedPaces)
        for (const PhoneScreen& s : kScreens) std::printf(" %s: in view %d × %d |", pace.c_str(), s.width, s.height);
    std::printf("\n|---|");
    for (size_t i = 0; i < kPaces.size() * 2 + kFramedPaces.size() * kScreens.size(); ++i) std::printf("---|");
    std::printf("\n");
    int missed = 0;
    for (int level = 1; level <= game::kAuthoredLevels; ++level) {
        std::printf("| %d |", level);
        for (const auto& pace : kPaces) {
            const Result& r = results[{level, pace}];
            std::printf(" %d/%d |", r.wins, r.games);
            if (r.wins)
                std::printf(" %.1f s |", r.winSeconds / r.wins);
            else
                std::printf(" – |");
        }
        for (const auto& pace : kFramedPaces)
            for (size_t s = 0; s < kScreens.size(); ++s) {
                const Framing& f = results[{level, pace}].framing[s];
                const double share =
                    f.raceFrames ? static_cast<double>(f.inBandFrames) / static_cast<double>(f.raceFrames) : 0;
                const bool short_ = share < kInViewGoals.at(pace);
                missed += short_;
                std::printf(" %.0f %%%s |", 100 * share, short_ ? " (short)" : "");
            }
        std::printf("\n");
    }
    std::printf("\nIn view: the avatar's head between the HUD and the word panel, first word to finish line; goals");
    for (const auto& [pace, goal] : kInViewGoals) std::printf(" %s %.0f %%", pace.c_str(), 100 * goal);
    std::printf("; %d short.\n", missed);
}

/// A share as a whole percentage; "–" of nothing.
std::string Percent(int64_t part, int64_t whole) {
    if (whole <= 0) return "–";
    char text[16];
    std::snprintf(text, sizeof text, "%.0f %%", 100.0 * static_cast<double>(part) / static_cast<double>(whole));
    return text;
}

void PrintRunTable(Results& results) {
    std::printf("| level |");
    for (const auto& pace : kPaces) std::printf(" %s: standing | %s: words by third |", pace.c_str(), pace.c_str());
    std::printf(" average: wins with a later word |\n|---|");
    for (size_t i = 0; i < kPaces.size() * 2 + 1; ++i) std::printf("---|");
    std::printf("\n");
    int early = 0;
    for (int level = 1; level <= game::kAuthoredLevels; ++level) {
        std::printf("| %d |", level);
        for (const auto& pace : kPaces) {
            const Runs& r = results[{level, pace}].runs;
            const int64_t words = r.wordsByThird[0] + r.wordsByThird[1] + r.wordsByThird[2];
            std::printf(" %s |", Percent(r.standing, r.frames).c_str());
            if (words)
                std::printf(" %s / %s / %s |", Percent(r.wordsByThird[0], words).c_str(),
                            Percent(r.wordsByThird[1], words).c_str(), Percent(r.wordsByThird[2], words).c_str());
            else
                std::printf(" – |");
        }
        const Runs& average = results[{level, "average"}].runs;
        const bool onlyEarly = average.wins > 0 && average.winsWithLateWord == 0;
        early += onlyEarly;
        std::printf(" %d/%d%s |\n", average.winsWithLateWord, average.wins, onlyEarly ? " (early)" : "");
    }
    std::printf(
        "\nStanding: the share of the run (first tap to finish line) the runner stood; words by third: the\n"
        "share of the words spelt in each third of their run; goal: no level whose average-pace wins all\n"
        "came from words spelt in the run's first third; %d early.\n",
        early);
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Settings> settings = ReadSettings(argc, argv);
    if (!settings) return 2;
    if (!settings->framing.empty()) {
        Results stacks = PlayAll(StackJobs(settings->seeds), *settings);
        if (!WritePlacements(stacks, settings->framing)) {
            std::fprintf(stderr, "spellrace-balance: cannot write the camera data %s\n", settings->framing.c_str());
            return 2;
        }
        std::printf("camera data written to %s; the table below plays with it\n\n", settings->framing.c_str());
    }
    Results results = PlayAll(AllJobs(settings->seeds), *settings);
    PrintTable(results);
    std::printf("\n");
    PrintRunTable(results);
    return 0;
}
