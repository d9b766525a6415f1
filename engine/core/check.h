// Checks of what the code itself guarantees: a failed one is a programmer's mistake, never bad data
// (bad data gets a logged early return). They are on in debug builds and in every build configured
// with SPELLRACE_ASSERTS, which RelWithDebInfo (the default build) and the test command's trees
// are, so they fire where the tests run; Release, the package and the benchmarks leave them out.
#pragma once

namespace engine {

#if !defined(NDEBUG) || defined(SPELLRACE_ENABLE_ASSERT)
inline constexpr bool kChecksOn = true;
#define SPELLRACE_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : ::engine::CheckFailed(#condition, message, __FILE__, __LINE__))
#else
inline constexpr bool kChecksOn = false;
#define SPELLRACE_ASSERT(condition, message) static_cast<void>(0)
#endif

/// Prints the failed check with its place and aborts.
[[noreturn]] void CheckFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace engine
