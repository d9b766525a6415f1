// A file written a whole line at a time (the trace, a record), whose reader must be able to trust
// every line it holds: a write that fails leaves the file ending after its last whole line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class LineFile {
public:
    /// A file that takes nothing until Open succeeds.
    LineFile() = default;
    ~LineFile();
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    /// Starts writing to `path` (opened as OpenOutputFile does: a FIFO only with a reader), after closing
    /// any file open before; false, saying why in `error`, when it cannot.
    bool Open(const std::string& path, std::string& error);
    [[nodiscard]] bool IsOpen() const { return fd_ >= 0; }

    /// Hands `lines` (whole lines, each ending in "\n") to the file at once. Once that fails (a full
    /// disk) the file keeps only the whole lines before, nothing more is written, and writeError says why.
    void Write(std::string_view lines);
    /// Why the file could not take the lines; empty while it can.
    [[nodiscard]] const std::string& writeError() const { return writeError_; }

private:
    int fd_ = -1;
    size_t written_ = 0;  ///< bytes of whole lines the file holds
    std::string writeError_;
};

}  // namespace engine
