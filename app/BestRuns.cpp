// A kept run is only ever replaced whole and only by a faster one: a crash mid-save leaves the old
// one, and a slower win never takes a best away.
#include "app/BestRuns.h"

#include "engine/core/text_file.h"
#include "engine/store/progress_store.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace app {
namespace {

constexpr size_t kMaxRecordBytes = 16 << 20;

/// The finish time of the run kept at `path`, if there is a readable one.
std::optional<double> KeptFinish(const std::string& path) {
    std::string error;
    const auto text = engine::ReadTextFile(path, kMaxRecordBytes, error);
    if (!text) return std::nullopt;
    try {
        const Script kept = ParseScript(*text, path);
        return kept.recorded ? kept.recorded->finish : std::nullopt;
    } catch (const ScriptError&) {
        return std::nullopt;
    }
}

}  // namespace

std::string BestRunPath(const std::string& storePath, int level) {
    return engine::FolderOf(storePath) + "/records/Level" + std::to_string(level) + ".script";
}

bool KeepIfFaster(const std::string& path, const Script& run, std::string& error) {
    if (!run.recorded || !run.recorded->finish) return false;
    if (const auto kept = KeptFinish(path); kept && *kept <= *run.recorded->finish) return false;
    if (!engine::MakeDirectories(engine::FolderOf(path))) {
        error = "cannot make the folder of " + path;
        return false;
    }
    const std::string tmp = path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + tmp + ": " + std::strerror(errno);
        return false;
    }
    size_t done = 0;
    bool ok = engine::WriteAll(fd, RecordText(run), done, error) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        if (error.empty()) error = "cannot write " + path + ": " + std::strerror(errno);
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace app
