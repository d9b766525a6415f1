// A turn of one game at a time in a folder whose files several games may replace (kept runs, the
// stats beside stores in one folder): a lock on the folder itself, waited for, held while it lives.
#pragma once

#include <string>

namespace engine {

class FolderTurn {
public:
    /// Waits for the folder's turn; a folder that cannot be opened gives a turn that holds nothing.
    explicit FolderTurn(const std::string& folder);
    ~FolderTurn();
    FolderTurn(const FolderTurn&) = delete;
    FolderTurn& operator=(const FolderTurn&) = delete;

private:
    int fd_;
};

}  // namespace engine
