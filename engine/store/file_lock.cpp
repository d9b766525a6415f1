// flock locks belong to the open file, so a second holder in the same process is refused as well, and
// the kernel lets go when the process ends however it ends. The lock file itself is never removed:
// removing it would let two games lock two different files of the same name.
#include "engine/store/file_lock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FileLock::Result FileLock::Acquire(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        const int why = errno;
        error = std::strerror(why);
        const bool cannotCreate = why == EACCES || why == EROFS || why == EPERM || why == ENOENT;
        return cannotCreate ? Result::CannotCreate : Result::Failed;
    }
    return Hold(fd, error);
}

FileLock::Result FileLock::Hold(int fd, std::string& error) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const bool busy = errno == EWOULDBLOCK;
        error = std::strerror(errno);
        ::close(fd);
        return busy ? Result::Busy : Result::Failed;
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    return Result::Held;
}

}  // namespace engine
