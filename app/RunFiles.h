// The files one run reads and writes, and the rule that no file it writes is also another of them.
#pragma once

#include <string>
#include <vector>

namespace app {

struct RunFile {
    std::string name;  ///< how a message names it: the option ("--trace") or what it is ("level file")
    std::string path;
    bool written = false;
};

/// Empty when no written file is also another of `files`; otherwise a message naming both. One file is
/// one file however it is spelt: files that exist are compared by device and inode (links and other
/// spellings included), files still to be made by their full path.
[[nodiscard]] std::string FindSharedFile(const std::vector<RunFile>& files);

}  // namespace app
