// The module is opened with every symbol bound at once, so a module that does not fit this program
// fails here with the loader's message instead of in the middle of a frame. It is never closed:
// the window's threads and atexit handlers (SDL's, the GL driver's) may outlive any scope here.
#include "app/desktop/WindowLoader.h"

#include "engine/core/executable.h"

#include <dlfcn.h>

#include <filesystem>

namespace app {

const frontend::WindowModule* LoadWindowModule(std::string& error) {
    static const frontend::WindowModule* loaded = nullptr;
    if (loaded) return loaded;
    const std::filesystem::path exeDir = engine::ExecutableDir();
    if (exeDir.empty()) {
        error = "the window module cannot be found: the program's own folder is unknown";
        return nullptr;
    }
    std::string tried;
    for (const std::filesystem::path& candidate :
         {exeDir / frontend::kWindowModuleFile, (exeDir / SPELLRACE_INSTALLED_MODULE).lexically_normal()}) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(candidate, ec)) {
            tried += (tried.empty() ? "" : ", ") + candidate.string();
            continue;
        }
        void* handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            error = ::dlerror();
            return nullptr;
        }
        const auto entry = reinterpret_cast<frontend::WindowModuleEntry>(::dlsym(handle, frontend::kWindowModuleEntry));
        if (!entry) {
            error = candidate.string() + " has no " + frontend::kWindowModuleEntry;
            return nullptr;
        }
        loaded = entry();
        return loaded;
    }
    error = "no window module (looked for " + tried + ")";
    return nullptr;
}

}  // namespace app
