// The files one run reads and writes, and the rule that no file it writes is also another of them.
#pragma once

#include "app/Result.h"

#include <string>
#include <vector>

namespace app {

struct RunFile {
    /// What the run does with the file. A file it replaces whole (a new file renamed over it) leaves
    /// what a reader took at the start as it was, so it clashes only with another file written.
    enum class Use { Read, Written, Replaced };
    std::string name;  ///< how a message names it: the option ("--trace") or what it is ("level file")
    std::string path;
    Use use = Use::Read;
};

/// Fails, with a message naming both, when a written file is also another of `files` (or a replaced
/// one another written file). One file is one file however it is spelt: files that exist are
/// compared by device and inode (links and other spellings included), files still to be made by their
/// full path.
Result<> FindSharedFile(const std::vector<RunFile>& files);

}  // namespace app
