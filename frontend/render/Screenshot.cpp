// PNG stores rows top first, so the rows are written in reverse through a negative stride. The image
// is made in memory and written whole, so that a write the disk refuses is told apart from a saved one.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "frontend/render/Screenshot.h"

#include "engine/core/text_file.h"

namespace frontend {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
        error = "no frame to save";
        return false;
    }
    const int stride = width * 4;
    const uint8_t* lastRow = rgba.data() + size_t(height - 1) * size_t(stride);
    std::string png;
    const auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), size_t(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, lastRow, -stride)) {
        error = "the image cannot be made";
        return false;
    }
    return engine::WriteWholeFile(path, png, error);
}

}  // namespace frontend
