// The temporary file's name carries the process that made it and a count, so replacements by any
// number of games at once never share one, and a start can tell the leftovers of a game that has
// ended from a replacement another game still has under way.
#include "engine/store/replacement.h"

#include "engine/core/text_file.h"
#include "engine/store/progress_store.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kInfix = ".tmp-";

/// Whether the process that made the temporary file `name` (`prefix`<pid>-<n>) is gone.
bool WriterIsGone(const std::string& name, const std::string& prefix) {
    char* end = nullptr;
    const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
    if (pid <= 0 || end == name.c_str() + prefix.size() || *end != '-') return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

Replacement::Replacement(std::string file) : file_(std::move(file)) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char unique[64];
        std::snprintf(unique, sizeof unique, "%ld-%u", static_cast<long>(::getpid()), ++counter);
        temporary_ = file_ + kInfix + unique;
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd_ >= 0 || errno != EEXIST) break;
    }
    if (fd_ < 0) error_ = std::strerror(errno);
}

Replacement::~Replacement() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_ && error_.empty()) std::remove(temporary_.c_str());
}

bool Replacement::Commit(std::string_view text, bool durable, std::string& error) {
    if (fd_ < 0) {
        error = error_;
        return false;
    }
    const auto failed = [&error] {
        if (error.empty()) error = std::strerror(errno);
        return false;
    };
    size_t done = 0;
    bool ok = WriteAll(fd_, text, done, error) && (!durable || ::fsync(fd_) == 0 || failed());
    ok = (::close(fd_) == 0 || failed()) && ok;
    fd_ = -1;
    if (!ok || std::rename(temporary_.c_str(), file_.c_str()) != 0) return failed();
    committed_ = true;
    if (durable) {
        const int folder = ::open(FolderOf(file_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
    }
    return true;
}

void RemoveLeftovers(const std::string& file, bool endedOnly) {
    const std::string name = fs::path(file).filename().string();
    const std::string prefix = name + kInfix;
    std::error_code ec;
    for (fs::directory_iterator it(FolderOf(file), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (n.rfind(prefix, 0) != 0 && n != name + ".tmp") continue;
        if (endedOnly && n != name + ".tmp" && !WriterIsGone(n, prefix)) continue;
        std::error_code kind;
        if (it->symlink_status(kind).type() == fs::file_type::regular) fs::remove(it->path(), kind);
    }
}

}  // namespace engine
