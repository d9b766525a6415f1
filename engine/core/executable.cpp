// The kernel names the running program's file in /proc/self/exe; argv[0] may be a bare name or a
// link, so it is not used.
#include "engine/core/executable.h"

namespace engine {

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

}  // namespace engine
