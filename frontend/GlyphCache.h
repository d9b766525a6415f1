// Where a baked glyph atlas is kept between starts, and the key that tells whether it still fits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace frontend {

/// Bumped whenever the baking changes (character set, sizes, distance range, file layout).
inline constexpr uint32_t kGlyphBakeVersion = 1;

/// A hash of the font file's bytes and the baking version: a cached atlas with another key is stale.
[[nodiscard]] uint64_t BakeKey(const std::vector<unsigned char>& fontBytes);

/// The cache file for a key, in the user's cache directory.
[[nodiscard]] std::string GlyphCachePath(uint64_t key);

}  // namespace frontend
