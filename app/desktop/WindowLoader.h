// The desktop program's window: the frontend module, loaded on the first call from beside the
// program (a build tree) or from where the install rules put it (the relative way from the
// program's folder), never through a path compiled in whole.
#pragma once

#include "frontend/WindowModule.h"

#include <string>

namespace app {

/// The loaded window module, kept for the rest of the process; none with the reason in `error`.
[[nodiscard]] const frontend::WindowModule* LoadWindowModule(std::string& error);

}  // namespace app
