// Whether the tests run on a kernel's file system (the desktop) or on the browser build's emulated
// one, which has no file size limits, FIFOs, devices or file locks to test against.
#pragma once

namespace game::testing {

#ifdef __EMSCRIPTEN__
inline constexpr bool kKernelFiles = false;
#else
inline constexpr bool kKernelFiles = true;
#endif

}  // namespace game::testing
