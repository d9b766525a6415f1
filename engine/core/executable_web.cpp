// The web build's program is its JavaScript file: under node that is the script node runs (node
// itself is what /proc/self/exe names); in a page there is no program folder, the page says where
// its data is.
#include "engine/core/executable.h"

#include <emscripten.h>

#include <string>

namespace engine {

namespace {

// clang-format off
EM_JS(int, NodeScriptPathBytes, (), {
    if (typeof process === 'undefined' || !process.argv || process.argv.length < 2) return 0;
    return lengthBytesUTF8(require('path').resolve(process.argv[1])) + 1;
});
EM_JS(void, NodeScriptPath, (char* out, int size), { stringToUTF8(require('path').resolve(process.argv[1]), out, size); });
// clang-format on

}  // namespace

std::filesystem::path ExecutableDir() {
    const int size = NodeScriptPathBytes();
    if (size <= 1) return {};
    std::string path(size_t(size), '\0');
    NodeScriptPath(path.data(), size);
    path.resize(size_t(size - 1));
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::canonical(path, ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

}  // namespace engine
