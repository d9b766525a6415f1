// The jobs of a check: each one this program run as `--check-job KIND INDEX` with the check's
// options, printing one line of results; run here as child processes, a few at a time, as a batch
// system's job array would run them on many machines.
#pragma once

#include "tools/levelgen/Vouch.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace levelgen {

/// One job's line: "KIND INDEX SEED DIFFICULTY RETRY" and, for each pace, "GAMES WINS WIN-SECONDS".
struct JobLine {
    std::string kind;
    int index = 0;
    unsigned long long seed = 0;
    int difficulty = 0, retry = 0;
    LevelGames games{};
};

/// The line a job wrote to `path`; none when it is not one.
[[nodiscard]] std::optional<JobLine> ReadJobLine(const std::string& path);

/// Runs each job of `todo` (kind, index) as `self --check-job KIND INDEX options...`, at most `jobs` at
/// a time; their lines, or none once a job failed (said on the standard error).
std::optional<std::vector<JobLine>> RunJobs(const std::vector<std::pair<std::string, int>>& todo,
                                            const std::vector<std::string>& options, int jobs, const char* self);

}  // namespace levelgen
