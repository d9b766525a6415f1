// Reading a text file the user named: only a regular file, and only up to a size, so a directory, a
// pipe or a device never hangs the start or fills the memory.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

/// What a path names, in words for a message: "a directory", "a FIFO", "a device", "a socket" or
/// "not a regular file". `mode` is a stat st_mode.
[[nodiscard]] const char* FileKindName(unsigned mode);

/// Why a file could not be read.
enum class FileProblem { None, Missing, NotRegular, TooLarge, Unreadable };

/// The whole text of the regular file at `path` (symlinks followed), at most `maxBytes` long. On
/// failure returns nothing, says why in `error` ("does not exist", "is a directory" and the other
/// kinds, "is larger than N bytes", "cannot be read: <reason>") and sets `problem` if given.
[[nodiscard]] std::optional<std::string> ReadTextFile(const std::string& path, size_t maxBytes, std::string& error,
                                                      FileProblem* problem = nullptr);

}  // namespace engine
