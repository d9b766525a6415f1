// An advisory lock on a file, held for the lifetime of the object: one game owns a store at a time.
#pragma once

#include <string>

namespace engine {

class FileLock {
public:
    enum class Result {
        Held,
        Busy,          ///< another holder has it
        CannotCreate,  ///< the lock file cannot be made there (a read-only folder, or none)
        Failed,
    };

    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileLock& operator=(FileLock&& other) noexcept;

    /// Creates `path` if needed (never following a symlink there) and takes an exclusive lock on it
    /// without waiting. On anything but Held, `error` says why.
    Result Acquire(const std::string& path, std::string& error);
    /// Takes an exclusive lock on the open file `fd` without waiting; the descriptor is this object's
    /// from then on (closed at once unless Held). A lock held before is let go once this one is held.
    Result Hold(int fd, std::string& error);

private:
    int fd_ = -1;
};

}  // namespace engine
