// The file is opened without blocking (a FIFO with no writer would wait forever) and checked on the
// open descriptor, so what is read is what was checked.
#include "engine/core/text_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

/// What a path names, in words for a message; `mode` is a stat st_mode.
const char* FileKindName(unsigned mode) {
    switch (mode & S_IFMT) {
        case S_IFDIR: return "a directory";
        case S_IFIFO: return "a FIFO";
        case S_IFCHR:
        case S_IFBLK: return "a device";
        case S_IFSOCK: return "a socket";
        default: return "not a regular file";
    }
}

}  // namespace

std::optional<std::string> ReadTextFile(const std::string& path, size_t maxBytes, std::string& error,
                                        FileProblem* problem) {
    FileProblem found = FileProblem::None;
    const auto fail = [&](FileProblem p, std::string why) {
        found = p;
        error = std::move(why);
    };
    std::optional<std::string> text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat st {};
    if (fd < 0) {
        if (errno == ENOENT)
            fail(FileProblem::Missing, "does not exist");
        else
            fail(FileProblem::Unreadable, std::string("cannot be read: ") + std::strerror(errno));
    } else if (::fstat(fd, &st) != 0) {
        fail(FileProblem::Unreadable, std::string("cannot be read: ") + std::strerror(errno));
    } else if (!S_ISREG(st.st_mode)) {
        fail(FileProblem::NotRegular, std::string("is ") + FileKindName(st.st_mode));
    } else {
        // Read one byte past the limit so a file that grew since the stat is caught too.
        std::string buf;
        char chunk[65536];
        bool ok = true;
        while (buf.size() <= maxBytes) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                fail(FileProblem::Unreadable, std::string("cannot be read: ") + std::strerror(errno));
                ok = false;
                break;
            }
            buf.append(chunk, static_cast<size_t>(n));
        }
        if (ok && buf.size() > maxBytes)
            fail(FileProblem::TooLarge, "is larger than " + std::to_string(maxBytes) + " bytes");
        else if (ok)
            text = std::move(buf);
    }
    if (fd >= 0) ::close(fd);
    if (problem) *problem = found;
    return text;
}

int OpenOutputFile(const std::string& path, std::string& error, bool append) {
    // Without O_NONBLOCK a FIFO that nobody reads would hold the open forever; an emptied file is
    // emptied only once it is known to be a file, since a FIFO or a device takes no truncation.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (append ? O_APPEND : 0), 0644);
    if (fd < 0) {
        error = errno == ENXIO ? "is a FIFO with no reader" : errno == EISDIR ? "is a directory" : std::strerror(errno);
        return -1;
    }
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if ((regular && !append && ::ftruncate(fd, 0) != 0) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

bool WriteAll(int fd, std::string_view data, size_t& done, std::string& error) {
    done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? std::strerror(errno) : "nothing was written";
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool WriteWholeFile(const std::string& path, std::string_view data, std::string& error) {
    const int fd = OpenOutputFile(path, error);
    if (fd < 0) return false;
    size_t done = 0;
    bool ok = WriteAll(fd, data, done, error);
    if (::close(fd) != 0 && ok) {
        error = std::strerror(errno);
        ok = false;
    }
    return ok;
}

}  // namespace engine
