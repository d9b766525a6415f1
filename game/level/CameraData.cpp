// One line per level, "level stack hash" with the hash in hex; lines starting with '#' are notes.
#include "game/level/CameraData.h"

#include "engine/core/text_file.h"
#include "engine/core/text_parse.h"

#include <cinttypes>
#include <cstdio>

namespace game {

uint64_t LevelHash(std::string_view text) {
    uint64_t h = 1469598103934665603ull;
    // Each byte is mixed in before the multiplication, which wraps at 64 bits. The bytes are read
    // as unsigned so that one above 127 gives the same hash whether plain char is signed or not.
    // Stored hashes depend on these steps and constants: changing either makes them all look
    // stale.
    for (const unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::map<int, CameraPlacement> ReadCameraData(const std::string& path) {
    // The file is a few hundred bytes; anything past this is no camera data.
    constexpr size_t kMaxBytes = 1 << 20;
    std::map<int, CameraPlacement> out;
    std::string error;
    const auto text = engine::ReadTextFile(path, kMaxBytes, error);
    // A file that can't be read gives an empty map and the error text is dropped, so LoadLevel
    // then leaves the level's framedStack as it was.
    if (!text) return out;
    for (const std::string_view line : engine::SplitLines(*text)) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> fields = engine::SplitAtSpaces(line);
        int level = 0;
        CameraPlacement p;
        // The hash is read in base 16 and fields after the third are ignored. A stack of 0 or less
        // drops the line, and of two good lines for one level the later wins.
        if (fields.size() >= 3 && engine::ReadWhole(fields[0], level) && engine::ReadWhole(fields[1], p.stack) &&
            engine::ReadWhole(fields[2], p.levelHash, 16) && p.stack > 0)
            out[level] = p;
    }
    return out;
}

bool WriteCameraData(const std::string& path, const std::map<int, CameraPlacement>& placements) {
    std::string text =
        "# The race camera's placement per level: the stack height it frames (the 90th percentile of the\n"
        "# player's stack over the race frames of many autoplayed games at the average and the eager pace)\n"
        "# and the hash of the level file it was worked out from. Made by: spellrace-balance --framing FILE\n"
        "# level stack level-hash\n";
    for (const auto& [level, p] : placements) {
        // The longest line fits: two numbers of up to 11 characters, 16 hex digits, two spaces,
        // the line end and the closing zero make 42.
        char line[64];
        std::snprintf(line, sizeof line, "%d %d %016" PRIx64 "\n", level, p.stack, p.levelHash);
        text += line;
    }
    std::string error;
    return engine::WriteWholeFile(path, text, error);
}

}  // namespace game
