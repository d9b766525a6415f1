// The build names two things relative to the program's folder: the marker file a build tree keeps
// beside its programs, and the installed data folder. Both stay relative so a build tree, an
// installed prefix or an unpacked package can be moved anywhere and still find its content.
#include "game/level/ContentDir.h"

#include "engine/core/executable.h"
#include "engine/core/text_file.h"

#include <cstdlib>
#include <filesystem>

namespace game {

namespace fs = std::filesystem;

namespace {

bool HoldsLevels(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir / "levels", ec);
}

/// The folder a build tree's marker names, relative to the program's folder; empty without a marker.
fs::path MarkedSourceContent(const fs::path& exeDir) {
    // The marker holds one short line: the way from the build tree to the source tree's content.
    constexpr size_t kMaxMarkerBytes = 4096;
    std::string error;
    const auto marker = engine::ReadTextFile((exeDir / SPELLRACE_CONTENT_MARKER).string(), kMaxMarkerBytes, error);
    const std::string relative = marker ? marker->substr(0, marker->find('\n')) : std::string();
    if (relative.empty()) return {};
    return (exeDir / relative).lexically_normal();
}

}  // namespace

std::string ContentDir() {
    if (const char* env = std::getenv("SPELLRACE_CONTENT"); env && *env) return env;
    std::string tried;
    if (const fs::path exeDir = engine::ExecutableDir(); !exeDir.empty()) {
        for (const fs::path& candidate :
             {MarkedSourceContent(exeDir), (exeDir / SPELLRACE_INSTALLED_CONTENT).lexically_normal()}) {
            if (candidate.empty()) continue;
            if (HoldsLevels(candidate)) return candidate.string();
            tried += (tried.empty() ? "" : ", ") + candidate.string();
        }
    }
    if (tried.empty()) tried = "nowhere: the program's own folder is unknown";
    throw ContentNotFound("no game content found (looked for levels/ in " + tried +
                          "); name the folder with --content DIR");
}

}  // namespace game
