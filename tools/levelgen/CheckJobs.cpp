// Each job is a child process with its standard output in a file of a scratch folder; the parent
// waits for any child to end before it starts the next, and reads the ended job's line.
#include "tools/levelgen/CheckJobs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

extern char** environ;

namespace levelgen {

std::optional<JobLine> ReadJobLine(const std::string& path) {
    std::ifstream in(path);
    JobLine j;
    if (!(in >> j.kind >> j.index >> j.seed >> j.difficulty >> j.retry)) return std::nullopt;
    // A line cut short before its last pace counts as no line, so partial results never reach the
    // sums.
    for (PaceGames& p : j.games)
        if (!(in >> p.games >> p.wins >> p.winSeconds)) return std::nullopt;
    return j;
}

std::optional<std::vector<JobLine>> RunJobs(const std::vector<std::pair<std::string, int>>& todo,
                                            const std::vector<std::string>& options, int jobs, const char* self) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "spellrace-levelgen-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, hence the mutable string.
    if (!mkdtemp(tmpl.data())) return std::nullopt;
    const std::string dir = tmpl;
    std::map<pid_t, size_t> running;
    std::vector<JobLine> lines;
    bool failed = false;
    size_t next = 0;
    // After a failure no new job starts, but the loop goes on until the running ones have ended,
    // so none still writes to the folder when it is removed.
    while ((next < todo.size() && !failed) || !running.empty()) {
        for (; next < todo.size() && !failed && static_cast<int>(running.size()) < jobs; ++next) {
            const std::string out = dir + "/" + std::to_string(next);
            std::vector<std::string> args = {self, "--check-job", todo[next].first, std::to_string(todo[next].second)};
            args.insert(args.end(), options.begin(), options.end());
            std::vector<char*> argv;
            // `argv` points into the strings of `args`, so `args` must be complete before this
            // loop.
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            posix_spawn_file_actions_t files;
            posix_spawn_file_actions_init(&files);
            posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            pid_t pid = 0;
            if (posix_spawn(&pid, self, &files, nullptr, argv.data(), environ) != 0)
                failed = true;
            else
                running[pid] = next;
            posix_spawn_file_actions_destroy(&files);
        }
        // With no child left, as when the first spawn fails, there is nothing to wait for.
        if (running.empty()) break;
        int status = 0;
        const pid_t pid = wait(&status);
        if (pid < 0) break;
        const size_t k = running[pid];
        running.erase(pid);
        const auto line = ReadJobLine(dir + "/" + std::to_string(k));
        // A zero exit status is not enough: the line must parse too.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !line) {
            std::fprintf(stderr, "spellrace-levelgen: the job %s %d failed\n", todo[k].first.c_str(), todo[k].second);
            failed = true;
        } else {
            lines.push_back(*line);
        }
    }
    std::filesystem::remove_all(dir);
    if (failed) return std::nullopt;
    return lines;
}

}  // namespace levelgen
