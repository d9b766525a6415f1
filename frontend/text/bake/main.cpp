// spellrace-glyphs FONT OUT: bakes the game's characters from a TrueType file into the atlas file
// the game reads at start, so a player's first start does not bake. The build runs it on the font
// the game finds by default and installs the file with the content.
#include "frontend/text/TextAtlas.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: spellrace-glyphs FONT.ttf OUT\n", stderr);
        return 2;
    }
    frontend::TextAtlas atlas;
    std::string error;
    if (!atlas.Bake(argv[1], error)) {
        std::fprintf(stderr, "spellrace-glyphs: %s\n", error.c_str());
        return 1;
    }
    if (!atlas.Save(argv[2])) {
        std::fprintf(stderr, "spellrace-glyphs: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
