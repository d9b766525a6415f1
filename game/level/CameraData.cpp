// One line per level, "level stack hash" with the hash in hex; lines starting with '#' are notes.
#include "game/level/CameraData.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace game {

uint64_t LevelHash(std::string_view text) {
    uint64_t h = 1469598103934665603ull;
    for (const unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::map<int, CameraPlacement> ReadCameraData(const std::string& path) {
    std::map<int, CameraPlacement> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int level = 0;
        CameraPlacement p;
        if (fields >> level >> p.stack >> std::hex >> p.levelHash && p.stack > 0) out[level] = p;
    }
    return out;
}

bool WriteCameraData(const std::string& path, const std::map<int, CameraPlacement>& placements) {
    std::ofstream out(path);
    out << "# The race camera's placement per level: the stack height it frames (the 90th percentile of the\n"
           "# player's stack over the race frames of many autoplayed games at the average and the eager pace)\n"
           "# and the hash of the level file it was worked out from. Made by: spellrace-balance --framing FILE\n"
           "# level stack level-hash\n";
    for (const auto& [level, p] : placements) {
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016" PRIx64, p.levelHash);
        out << level << ' ' << p.stack << ' ' << hash << '\n';
    }
    return static_cast<bool>(out);
}

}  // namespace game
