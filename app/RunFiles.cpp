// A run has a few dozen files at most, so every pair is compared.
#include "app/RunFiles.h"

#include <filesystem>
#include <optional>

#include <sys/stat.h>

namespace app {
namespace {

/// What makes a file the same as another: its device and inode, or the full path of one still to come.
/// A device, FIFO or terminal is nobody's file: any number of outputs may go to /dev/null or a pipe.
struct Identity {
    std::optional<std::pair<dev_t, ino_t>> node;
    std::string path;
    bool stream = false;

    explicit Identity(const std::string& given) {
        struct stat st {};
        if (::stat(given.c_str(), &st) == 0) {
            node = std::pair{st.st_dev, st.st_ino};
            stream = !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
            return;
        }
        std::error_code ec;
        const std::filesystem::path full = std::filesystem::weakly_canonical(std::filesystem::absolute(given, ec), ec);
        path = ec ? given : full.lexically_normal().string();
    }
    [[nodiscard]] bool operator==(const Identity& other) const {
        if (stream || other.stream) return false;
        return node || other.node ? node == other.node : path == other.path;
    }
};

}  // namespace

Result<> FindSharedFile(const std::vector<RunFile>& files) {
    std::vector<Identity> ids;
    ids.reserve(files.size());
    for (const RunFile& f : files) ids.emplace_back(f.path);
    for (size_t i = 0; i < files.size(); ++i)
        for (size_t j = i + 1; j < files.size(); ++j)
            if ((files[i].use == RunFile::Use::Written || files[j].use == RunFile::Use::Written) && ids[i] == ids[j])
                return Failure{files[i].name + " " + files[i].path + " and " + files[j].name + " " + files[j].path +
                               " are the same file"};
    return Done();
}

}  // namespace app
