// Where baked glyph atlases are found (the one the build made, the user's cache) and the key that
// tells whether one fits a font.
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

/// The name of the atlas file the build bakes from the game's font and installs with the content.
inline constexpr const char* kShippedGlyphAtlasName = "glyphs.bin";

/// The atlas the build baked: beside the program in a build tree, else in the installed content
/// folder (found the way the content is, relative to the program). Empty when neither exists.
[[nodiscard]] std::string ShippedGlyphAtlasPath();

}  // namespace frontend
