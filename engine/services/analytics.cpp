// The file sink opens, appends and closes per report: reports are rare and nothing is lost on a crash.
// Each record goes out in one append; one that fails part way is cut off again, so the file only ever
// holds whole lines. A browser copies the whole file into its storage after each write, so the file is
// kept small: at a size it is moved aside, one older file kept.
#include "engine/services/analytics.h"

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/core/text_file.h"
#include "engine/store/progress_store.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

FileAnalytics::FileAnalytics(std::string path) : path_(std::move(path)) {}

FileAnalytics::~FileAnalytics() {
    if (pipe_ >= 0) ::close(pipe_);
}

bool FileAnalytics::Open(std::string& error) {
    struct stat st {};
    if (path_.empty() || ::stat(path_.c_str(), &st) != 0 || !S_ISFIFO(st.st_mode)) return true;
    pipe_ = OpenOutputFile(path_, error, true);
    return pipe_ >= 0;
}

bool FileAnalytics::RotateIfFull(int fd, size_t adding) const {
    struct stat open {
    }, named{};
    if (::fstat(fd, &open) != 0 || !S_ISREG(open.st_mode) || open.st_size + static_cast<off_t>(adding) <= kRotateBytes)
        return false;
    // Games that found the file full at once move it aside one at a time, each under the lock of the
    // file it found full; another game may have moved it already, and then the path names a new file,
    // which moving would put over the older one.
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {}
    const bool moved = ::stat(path_.c_str(), &named) != 0 || named.st_ino != open.st_ino || named.st_dev != open.st_dev;
    const bool rotated = moved || std::rename(path_.c_str(), (path_ + ".1").c_str()) == 0;
    ::flock(fd, LOCK_UN);
    return rotated;
}

void FileAnalytics::Append(const std::string& line) {
    if (path_.empty()) return;
    const std::string record = line + '\n';
    std::string error;
    size_t done = 0;
    if (pipe_ >= 0) {
        (void)WriteAll(pipe_, record, done, error);
    } else {
        MakeDirectories(FolderOf(path_));
        int fd = OpenOutputFile(path_, error, true);
        if (fd >= 0 && RotateIfFull(fd, record.size())) {
            ::close(fd);
            fd = OpenOutputFile(path_, error, true);
        }
        if (fd >= 0) {
            struct stat st {};
            const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
            (void)WriteAll(fd, record, done, error);
            // Half a record would glue the next one onto it: cut the file back to where this one began.
            if (!error.empty() && done > 0 && regular && ::ftruncate(fd, st.st_size) != 0)
                error += ", and a part stays";
            if (::close(fd) != 0 && error.empty()) error = std::strerror(errno);
        }
    }
    if (!error.empty() && !warned_) {
        warned_ = true;
        LogWarning("analytics file " + path_ + " cannot be written (" + error + "); the reports are not being kept");
    }
}

// The records are written as a document would print them: keys in sorted order.
void FileAnalytics::LevelStarted(const std::string& label) {
    std::string line = "{";
    AppendJsonKey(line, "label");
    AppendJsonString(line, label);
    AppendJsonKey(line, "report");
    AppendJsonString(line, "level_started");
    Append(line + '}');
}

void FileAnalytics::LevelFinished(bool completed, float score, const std::map<std::string, std::string>& properties) {
    std::string line = "{";
    AppendJsonKey(line, "completed");
    line += completed ? "true" : "false";
    if (!properties.empty()) {
        AppendJsonKey(line, "properties");
        line += '{';
        for (const auto& [key, value] : properties) {
            AppendJsonKey(line, key);
            AppendJsonString(line, value);
        }
        line += '}';
    }
    AppendJsonKey(line, "report");
    AppendJsonString(line, "level_finished");
    AppendJsonKey(line, "score");
    AppendJsonNumber(line, double{score});
    Append(line + '}');
}

}  // namespace engine
