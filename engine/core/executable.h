// Where the running program lives, so it can find the data installed or built beside it.
#pragma once

#include <filesystem>

namespace engine {

/// The folder of the running program's file, symbolic links resolved; empty when the system
/// cannot say (then callers must be told where their data is).
[[nodiscard]] std::filesystem::path ExecutableDir();

}  // namespace engine
