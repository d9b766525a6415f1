// Replacing a file whole: the new text goes to a fresh temporary file beside it, which is then renamed
// over it, so a reader or a crash finds the old file or the new one, never a part of one.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// One file's replacement under way, from its temporary file to the rename.
class Replacement {
public:
    /// Creates the temporary file `<file>.tmp-<process id>-<n>` beside `file`, under a name nothing had
    /// (created new, never through a link). When it cannot, fd() is -1 and Commit says why.
    explicit Replacement(std::string file);
    /// Removes the temporary file unless Commit put it in the file's place.
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    /// The temporary file, open to write; -1 when it could not be made.
    [[nodiscard]] int fd() const { return fd_; }
    /// Writes `text` as the whole new file and renames it over the file. With `durable` the text is
    /// on the disk before the rename, and the rename once Commit returns (the folder is synced). False,
    /// saying why in `error` (the system's words), when a step fails: the file is then as it was.
    bool Commit(std::string_view text, bool durable, std::string& error);

private:
    std::string file_, temporary_;
    std::string error_;  ///< why the temporary file could not be made
    int fd_ = -1;
    bool committed_ = false;
};

/// Removes the temporary files that replacements of `file` left when they were cut short (a game
/// killed in the middle): every one, or with `endedOnly` only those of processes that have ended,
/// whose replacement can no longer be under way; the name every replacement used before
/// (`<file>.tmp`) goes too. Only plain files are removed: whatever else carries such a name is not one.
void RemoveLeftovers(const std::string& file, bool endedOnly);

}  // namespace engine
