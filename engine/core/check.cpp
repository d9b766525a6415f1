// A failed check aborts at once, so a debugger or the test's death check sees the very place.
#include "engine/core/check.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void CheckFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s (%s)\n", file, line, message, condition);
    std::abort();
}

}  // namespace engine
