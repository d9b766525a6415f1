// Reading a text file the user named: only a regular file, and only up to a size, so a directory, a
// pipe or a device never hangs the start or fills the memory. Opening one to write without ever
// waiting, and writing it out whole.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Why a file could not be read.
enum class FileProblem { None, Missing, NotRegular, TooLarge, Unreadable };

/// The whole text of the regular file at `path` (symlinks followed), at most `maxBytes` long. On
/// failure returns nothing, says why in `error` ("does not exist", "is a directory" and the other
/// kinds, "is larger than N bytes", "cannot be read: <reason>") and sets `problem` if given.
[[nodiscard]] std::optional<std::string> ReadTextFile(const std::string& path, size_t maxBytes, std::string& error,
                                                      FileProblem* problem = nullptr);

/// Opens `path` to write without waiting for anything: a regular file is created (0644) and emptied,
/// or with `append` added to; a FIFO is taken only when something reads it, a terminal or a device as
/// it is. Returns the descriptor (close-on-exec, its writes blocking as usual) or -1, saying why in
/// `error` ("is a FIFO with no reader", "is a directory", or the system's words).
[[nodiscard]] int OpenOutputFile(const std::string& path, std::string& error, bool append = false);

/// Writes `data` to the descriptor `fd`, again after a signal cuts a write short; `done` counts the
/// bytes written. On failure says why in `error` (a write that takes nothing fails too).
[[nodiscard]] bool WriteAll(int fd, std::string_view data, size_t& done, std::string& error);

/// Writes `data` as the whole of the file at `path` (OpenOutputFile, then WriteAll, then close); on
/// failure says why in `error`.
[[nodiscard]] bool WriteWholeFile(const std::string& path, std::string_view data, std::string& error);

}  // namespace engine
