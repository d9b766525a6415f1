// Counts the heap allocations of the whole benchmark process (global operator new replaced).
#pragma once

#include <cstdint>

namespace bench {

/// Allocations made through operator new since the process started.
[[nodiscard]] uint64_t AllocationCount();

}  // namespace bench
