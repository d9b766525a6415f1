// Font files: any bytes are baked into the game's atlas or refused as not a TrueType font; the font
// reader never reads past the file, never loops for ever, never asks for a bitmap beyond reason.
#include "frontend/text/TextAtlas.h"
#include "fuzz/FuzzCheck.h"

#include <cmath>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    frontend::TextAtlas atlas;
    std::string error;
    if (atlas.Bake(fuzz::kInputName, std::vector<unsigned char>(data, data + size), error)) {
        fuzz::Require(atlas.loaded(), "a baked font has no glyphs");
        fuzz::Require(std::isfinite(atlas.LineWidth("SPELL RACE?", 1)), "a line of a baked font has no width");
    } else {
        fuzz::Require(error == std::string("'") + fuzz::kInputName + "' is not a TrueType font" ||
                          error.rfind(std::string("'") + fuzz::kInputName + "' is not a TrueType font (", 0) == 0,
                      "a refused font does not say it is not a TrueType font");
    }
    return 0;
}
