// The lock is flock's on the folder's own descriptor: it needs no lock file, and it goes with the
// process however that ends.
#include "engine/store/folder_turn.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

FolderTurn::FolderTurn(const std::string& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {}
}

FolderTurn::~FolderTurn() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
