// The store's name of a progress key. bench/run.sh builds these benchmarks against an earlier
// revision too, whose keys were plain names.
#pragma once

namespace bench {

/// A key that is its name (an earlier revision's).
inline const char* StoreKey(const char* name) { return name; }
/// A key that also knows the values it may hold.
template <class Key>
const char* StoreKey(const Key& key) {
    return key.name;
}

}  // namespace bench
