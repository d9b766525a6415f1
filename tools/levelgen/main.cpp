// spellrace-levelgen: the level of a seed and a difficulty (or of a day, or an endless level), as the
// game generates it, printed or written to a file; and --check N, which generates N levels and has
// the balance bot play each at four paces, to see that the levels fall in the authored levels' bands.
//
// The check is a set of independent jobs, one a level (and one an authored level for each difficulty
// met, for the bands' centres): each job is this program run as `--check-job KIND INDEX` with the
// check's options, printing one line. --check runs them as child processes, as many at a time as
// the machine has cores, as a batch system's job array would run them on many machines, and sums
// their lines.
#include "game/level/ContentDir.h"
#include "game/level/GameScenes.h"
#include "game/level/GeneratedLevels.h"
#include "game/level/LevelGenerator.h"
#include "tools/levelgen/CheckJobs.h"
#include "tools/levelgen/Vouch.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: spellrace-levelgen [--seed S] [--difficulty D] [--out FILE]   the level of a seed (1 to 12: Level D's "
    "difficulty)\n"
    "       spellrace-levelgen --daily [YYYY-MM-DD] [--out FILE]          the day's race (UTC today by default)\n"
    "       spellrace-levelgen --endless N [--out FILE]                   endless level N (13 on)\n"
    "       spellrace-levelgen --ship-daily YYYY-MM-DD DAYS [--out FILE]  vouch for DAYS days' races from the date on\n"
    "                                      and write their retries (by default the content's daily/Vouched.txt)\n"
    "       spellrace-levelgen --check N [--first-seed S] [--seeds K] [--jobs J]\n"
    "                                      generate N levels (seeds S, S+1, ...; difficulties 1 to 12 in turn) and\n"
    "                                      play each with the balance bot at four paces, K seeds each (40)\n"
    "       spellrace-levelgen --check-job authored|generated INDEX [--first-seed S] [--seeds K]\n"
    "                                      one job of a check: one line of results\n"
    "       any of them: --vouch (a level the bot finds out of its bands is replaced by the next seed's)\n"
    "                    --content DIR (the game's content folder)\n";

struct Settings {
    uint64_t seed = 1;
    int difficulty = 1;
    std::optional<std::string> daily;  ///< "" for today
    int endless = 0;
    std::string out;
    std::string content;
    int check = 0;
    uint64_t firstSeed = 1;
    int seeds = levelgen::kDefaultSeeds;
    int jobs = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    std::string jobKind;
    int jobIndex = -1;
    bool vouch = false;
    std::string shipFrom;
    int shipDays = 0;
};

bool Whole(const char* text, uint64_t lo, uint64_t hi, uint64_t& out) {
    if (!*text) return false;
    uint64_t v = 0;
    for (const char* c = text; *c; ++c) {
        if (*c < '0' || *c > '9' || v > (hi - (*c - '0')) / 10) return false;
        v = v * 10 + static_cast<uint64_t>(*c - '0');
    }
    if (v < lo) return false;
    out = v;
    return true;
}

/// The settings of the command line; none, after saying why, when it is not understood.
std::optional<Settings> ReadSettings(int argc, char** argv) {
    Settings s;
    const auto fail = [](const std::string& why) {
        std::fprintf(stderr, "spellrace-levelgen: %s\n%s", why.c_str(), kUsage);
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        const char* value = more ? argv[i + 1] : "";
        uint64_t n = 0;
        const auto whole = [&](uint64_t lo, uint64_t hi) {
            if (!more || !Whole(value, lo, hi, n)) return false;
            ++i;
            return true;
        };
        if (a == "--help") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (a == "--seed" && whole(0, UINT64_MAX))
            s.seed = n;
        else if (a == "--difficulty" && whole(1, game::kHardestDifficulty))
            s.difficulty = static_cast<int>(n);
        else if (a == "--endless" && whole(game::kFirstEndlessLevel, 1000000))
            s.endless = static_cast<int>(n);
        else if (a == "--check" && whole(1, 100000))
            s.check = static_cast<int>(n);
        else if (a == "--first-seed" && whole(0, UINT64_MAX / 2))
            s.firstSeed = n;
        else if (a == "--seeds" && whole(1, 1000))
            s.seeds = static_cast<int>(n);
        else if (a == "--jobs" && whole(1, 1024))
            s.jobs = static_cast<int>(n);
        else if (a == "--daily") {
            s.daily = "";
            if (more && argv[i + 1][0] != '-') s.daily = argv[++i];
        } else if (a == "--vouch")
            s.vouch = true;
        else if (a == "--ship-daily" && i + 2 < argc && Whole(argv[i + 2], 1, 3660, n)) {
            s.shipFrom = argv[i + 1];
            s.shipDays = static_cast<int>(n);
            i += 2;
        } else if (a == "--out" && more)
            s.out = argv[++i];
        else if (a == "--content" && more)
            s.content = argv[++i];
        else if (a == "--check-job" && i + 2 < argc && Whole(argv[i + 2], 0, 100000, n)) {
            s.jobKind = argv[i + 1];
            s.jobIndex = static_cast<int>(n);
            i += 2;
            if (s.jobKind != "authored" && s.jobKind != "generated") return fail("--check-job: authored or generated");
        } else {
            return fail("cannot read " + a + (more ? " " + std::string(value) : ""));
        }
    }
    return s;
}

/// What a level is: its seed, difficulty and name.
struct Wanted {
    uint64_t seed = 1;
    int difficulty = 1;
    std::string file;
    int number = 0;
};

/// The level `w` names; with `vouch`, the first of its retry seeds the bot finds in its bands.
levelgen::Vouched Make(const game::WordList& words, const Wanted& w, bool vouch, const Settings& s,
                       const std::string& content) {
    if (!vouch) {
        levelgen::Vouched v;
        v.level = game::GenerateLevel(words, w.seed, w.difficulty, w.file, w.number);
        v.seed = w.seed;
        return v;
    }
    const double centre = levelgen::AuthoredAverage(content, w.difficulty, s.seeds);
    return levelgen::VouchLevel(words, w.seed, w.difficulty, centre, s.seeds, w.file, w.number);
}

/// The level of check job `index`: seed first + index, the difficulties in turn.
Wanted CheckLevel(const Settings& s, int index) {
    const int difficulty = 1 + index % game::kHardestDifficulty;
    return {s.firstSeed + static_cast<uint64_t>(index), difficulty, "Level" + std::to_string(difficulty), difficulty};
}

void PrintGames(const char* kind, int index, uint64_t seed, int difficulty, int retry,
                const levelgen::LevelGames& games) {
    std::printf("%s %d %llu %d %d", kind, index, static_cast<unsigned long long>(seed), difficulty, retry);
    for (const levelgen::PaceGames& p : games) std::printf(" %d %d %.3f", p.games, p.wins, p.winSeconds);
    std::printf("\n");
}

/// One job: an authored level's average pace (INDEX is the level), or a generated level at every pace.
int RunJob(const Settings& s, const std::string& content) {
    if (s.jobKind == "authored") {
        const game::LevelData level = game::LoadLevel(content, s.jobIndex);
        const auto games = levelgen::PlayLevel(level, level.number, s.seeds, {false, true, false, false});
        PrintGames("authored", s.jobIndex, 0, s.jobIndex, 0, games);
        return 0;
    }
    const Wanted wanted = CheckLevel(s, s.jobIndex);
    levelgen::Vouched v = Make(game::WordList::Read(content), wanted, s.vouch, s, content);
    if (!s.vouch) v.games = levelgen::PlayLevel(v.level.level, wanted.difficulty, s.seeds, {true, true, true, true});
    PrintGames("generated", s.jobIndex, v.seed, wanted.difficulty, v.retry, v.games);
    return 0;
}

/// The check: every job, then a table by difficulty and the levels that miss their bands. Exit
/// status 1 when any does.
int RunCheck(const Settings& s, const char* self) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::pair<std::string, int>> todo;
    std::set<int> difficulties;
    for (int i = 0; i < s.check; ++i) difficulties.insert(1 + i % game::kHardestDifficulty);
    for (const int d : difficulties) todo.push_back({"authored", d});
    for (int i = 0; i < s.check; ++i) todo.push_back({"generated", i});
    std::vector<std::string> options = {"--first-seed", std::to_string(s.firstSeed), "--seeds",
                                        std::to_string(s.seeds)};
    if (!s.content.empty()) options.insert(options.end(), {"--content", s.content});
    if (s.vouch) options.push_back("--vouch");
    const auto lines = levelgen::RunJobs(todo, options, s.jobs, self);
    if (!lines) return 2;
    std::map<int, double> centre;
    std::map<int, std::vector<const levelgen::JobLine*>> byDifficulty;
    for (const levelgen::JobLine& j : *lines) {
        if (j.kind == "authored")
            centre[j.difficulty] = j.games[levelgen::kAverage].Share();
        else
            byDifficulty[j.difficulty].push_back(&j);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "| difficulty | levels | authored: average won | generated: quick won | average won | eager won | slow won | "
        "average: mean time | in bands |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    int missed = 0, retries = 0;
    std::vector<std::string> misses;
    for (const auto& [d, levels] : byDifficulty) {
        levelgen::LevelGames sum{};
        int inBands = 0;
        for (const levelgen::JobLine* j : levels) {
            retries += j->retry;
            for (size_t p = 0; p < sum.size(); ++p) {
                sum[p].games += j->games[p].games;
                sum[p].wins += j->games[p].wins;
                sum[p].winSeconds += j->games[p].winSeconds;
            }
            const std::string why = levelgen::MissedBands(j->games, centre[d]);
            if (why.empty())
                ++inBands;
            else
                misses.push_back("seed " + std::to_string(j->seed) + " (difficulty " + std::to_string(d) + "): " + why);
        }
        missed += static_cast<int>(levels.size()) - inBands;
        const auto pct = [](const levelgen::PaceGames& p) { return 100 * p.Share(); };
        const levelgen::PaceGames& avg = sum[levelgen::kAverage];
        std::printf("| %d | %zu | %.0f %% | %.0f %% | %.0f %% | %.0f %% | %.0f %% | %.1f s | %d/%zu |\n", d,
                    levels.size(), 100 * centre[d], pct(sum[0]), pct(avg), pct(sum[2]), pct(sum[3]),
                    avg.wins ? avg.winSeconds / avg.wins : 0.0, inBands, levels.size());
    }
    for (const std::string& m : misses) std::printf("missed: %s\n", m.c_str());
    std::printf("\n%d of %d levels in their bands", s.check - missed, s.check);
    if (s.vouch) std::printf(" after %d seeds that missed were replaced by their next", retries);
    std::printf("; %zu jobs, %d games a level tried, %.1f s on %d jobs at a time\n", todo.size(),
                s.seeds * static_cast<int>(levelgen::kPaces.size()), seconds, s.jobs);
    return missed ? 1 : 0;
}

/// Vouches for the days' races and writes the vouched days file; the exit status.
int ShipDaily(const Settings& s, const std::string& content) {
    const auto from = game::DayNumber(s.shipFrom);
    if (!from) {
        std::fprintf(stderr, "spellrace-levelgen: --ship-daily %s: expected a date YYYY-MM-DD\n", s.shipFrom.c_str());
        return 2;
    }
    const game::WordList words = game::WordList::Read(content);
    std::map<int, double> centres;
    std::map<int64_t, int> days;
    int missed = 0;
    for (int64_t day = *from; day < *from + s.shipDays; ++day) {
        const int d = game::DailyDifficulty(day);
        if (!centres.count(d)) centres[d] = levelgen::AuthoredAverage(content, d, s.seeds);
        const levelgen::Vouched v =
            levelgen::VouchLevel(words, game::DailySeed(day), d, centres[d], s.seeds, game::DailyFileName(day), 0);
        days[day] = v.retry;
        missed += !v.inBands;
        std::printf("%s difficulty %d: retry %d%s\n", game::DateOfDay(day).c_str(), d, v.retry,
                    v.inBands ? "" : " (out of its bands)");
    }
    const std::string path = s.out.empty() ? content + "/" + game::kVouchedDaysFile : s.out;
    if (!game::WriteVouchedDays(path, days)) {
        std::fprintf(stderr, "spellrace-levelgen: cannot write %s\n", path.c_str());
        return 2;
    }
    return missed ? 1 : 0;
}

/// Writes `text` to `path`, or the standard output for an empty one; false when that fails.
bool Put(const std::string& text, const std::string& path) {
    if (path.empty()) return std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Settings> settings = ReadSettings(argc, argv);
    if (!settings) return 2;
    const Settings& s = *settings;
    try {
        const std::string content = s.content.empty() ? game::ContentDir() : s.content;
        if (s.jobIndex >= 0) return RunJob(s, content);
        if (s.shipDays) return ShipDaily(s, content);
        if (s.check) {
            Settings withContent = s;
            withContent.content = content;
            return RunCheck(withContent, "/proc/self/exe");
        }
        const game::WordList words = game::WordList::Read(content);
        Wanted wanted{s.seed, s.difficulty, "Level" + std::to_string(s.difficulty), s.difficulty};
        if (s.daily) {
            const auto day = s.daily->empty() ? std::optional<int64_t>(game::TodayUtc()) : game::DayNumber(*s.daily);
            if (!day) {
                std::fprintf(
                    stderr,
                    "spellrace-levelgen: --daily %s: expected a date YYYY-MM-DD from 2000-01-01 to 9999-12-31\n",
                    s.daily->c_str());
                return 2;
            }
            // The day's race as the game plays it: its seed after the retries shipped for it. A vouch
            // starts again from the day's first seed.
            const auto vouched =
                s.vouch ? std::map<int64_t, int>{} : game::ReadVouchedDays(content + "/" + game::kVouchedDaysFile);
            const auto it = vouched.find(*day);
            wanted = {game::RetrySeed(game::DailySeed(*day), it == vouched.end() ? 0 : it->second),
                      game::DailyDifficulty(*day), game::DailyFileName(*day), 0};
        } else if (s.endless) {
            wanted = {game::EndlessSeed(s.endless), game::EndlessDifficulty(s.endless),
                      "Level" + std::to_string(s.endless), s.endless};
        }
        const levelgen::Vouched made = Make(words, wanted, s.vouch, s, content);
        if (s.vouch)
            std::fprintf(stderr, "seed %llu (retry %d): %s\n", static_cast<unsigned long long>(made.seed), made.retry,
                         made.inBands ? "in its bands" : "out of its bands, as every retry");
        if (!Put(made.level.text, s.out)) {
            std::fprintf(stderr, "spellrace-levelgen: cannot write %s\n",
                         s.out.empty() ? "the standard output" : s.out.c_str());
            return 2;
        }
        return s.vouch && !made.inBands ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "spellrace-levelgen: %s\n", e.what());
        return 2;
    }
}
