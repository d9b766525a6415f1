// The file sink opens, appends and closes per report: reports are rare and nothing is lost on a crash.
// Each record goes out in one append; one that fails part way is cut off again, so the file only ever
// holds whole lines.
#include "engine/services/analytics.h"

#include "engine/core/log.h"
#include "engine/core/text_file.h"
#include "engine/store/progress_store.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

FileAnalytics::FileAnalytics(std::string path) : path_(std::move(path)) {}

void FileAnalytics::Append(const std::string& line) {
    if (path_.empty()) return;
    MakeDirectories(FolderOf(path_));
    const std::string record = line + '\n';
    std::string error;
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
    } else {
        struct stat st {};
        const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        size_t done = 0;
        (void)WriteAll(fd, record, done, error);
        // Half a record would glue the next one onto it: cut the file back to where this one began.
        if (!error.empty() && done > 0 && regular && ::ftruncate(fd, st.st_size) != 0) error += ", and a part stays";
        if (::close(fd) != 0 && error.empty()) error = std::strerror(errno);
    }
    if (!error.empty() && !warned_) {
        warned_ = true;
        LogWarning("analytics file " + path_ + " cannot be written (" + error + "); the reports are not being kept");
    }
}

void FileAnalytics::LevelStarted(const std::string& label) {
    Append(nlohmann::json{{"report", "level_started"}, {"label", label}}.dump());
}

void FileAnalytics::LevelFinished(bool completed, float score, const std::map<std::string, std::string>& properties) {
    nlohmann::json j{{"report", "level_finished"}, {"completed", completed}, {"score", score}};
    if (!properties.empty()) j["properties"] = properties;
    Append(j.dump());
}

}  // namespace engine
