// A pipe or a device keeps whatever part of a line it took; only a regular file can be cut back.
#include "engine/core/line_file.h"

#include "engine/core/text_file.h"

#include <sys/stat.h>
#include <unistd.h>

namespace engine {

LineFile::~LineFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool LineFile::Open(const std::string& path, std::string& error) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = OpenOutputFile(path, error);
    writeError_.clear();
    written_ = 0;
    return fd_ >= 0;
}

void LineFile::Write(std::string_view lines) {
    if (fd_ < 0 || !writeError_.empty() || lines.empty()) return;
    size_t done = 0;
    if (WriteAll(fd_, lines, done, writeError_)) {
        written_ += done;
        return;
    }
    // A line cut in half would read as a broken file: it ends after the last whole one.
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) (void)::ftruncate(fd_, static_cast<off_t>(written_));
}

}  // namespace engine
