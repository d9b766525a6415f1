// The race camera's placement per level, kept beside the level files: worked out by the balance tool
// from the stacks players build, so that the level's own file stays game design only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace game {

/// One level's placement: the stack height the race camera frames, and the level file it was
/// worked out from (a hash of its text), so that a changed level shows its placement is stale.
struct CameraPlacement {
    int stack = 0;
    uint64_t levelHash = 0;
};

/// The camera data file inside the content folder.
inline constexpr const char* kCameraDataFile = "levels/Framing.txt";

/// The 64-bit FNV-1a hash of a level file's text.
[[nodiscard]] uint64_t LevelHash(std::string_view text);
/// The placements in the file at `path`, by level number; none when the file is missing. A line
/// that does not read as "level stack hash" is skipped.
[[nodiscard]] std::map<int, CameraPlacement> ReadCameraData(const std::string& path);
/// Writes `placements` to `path`, with a header that says where they come from; false on failure.
[[nodiscard]] bool WriteCameraData(const std::string& path, const std::map<int, CameraPlacement>& placements);

}  // namespace game
