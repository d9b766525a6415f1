// PNG stores rows top first, so the rows are written in reverse through a negative stride.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "frontend/Screenshot.h"

namespace frontend {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return false;
    const int stride = width * 4;
    const uint8_t* lastRow = rgba.data() + size_t(height - 1) * size_t(stride);
    return stbi_write_png(path.c_str(), width, height, 4, lastRow, -stride) != 0;
}

}  // namespace frontend
