// Whether the tests run on a kernel's file system (the desktop) or on the browser build's emulated
// one, which has no file size limits, FIFOs, devices or file locks to test against; and a full disk
// made by a file size limit, for the tests that need one.
#pragma once

#include <csignal>

#include <sys/resource.h>

namespace game::testing {

#ifdef __EMSCRIPTEN__
inline constexpr bool kKernelFiles = false;
#else
inline constexpr bool kKernelFiles = true;
#endif

/// Runs `write` with the process's file size limit at `bytes`, as a nearly full disk would be.
template <class F>
inline void WithFileSizeLimit(rlim_t bytes, F&& write) {
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = old;
    tight.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &tight);
    write();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, handler);
}

}  // namespace game::testing
