// Saving a frame read back from the GPU as a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace frontend {

/// Writes width × height RGBA pixels whose first row is the bottom of the image (as GL reads
/// them) to a PNG file (opened as engine::OpenOutputFile does); false, saying why in `error`, when the
/// file cannot be written to its end.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& bottomUpRgba,
              std::string& error);

}  // namespace frontend
