// The window frontend as a module the desktop program loads only when it opens a window: the
// program finds the module's one entry point by name and reaches the window through it.
#pragma once

#include "frontend/Window.h"

namespace frontend {

/// What the module offers: the window functions of Window.h, and the desktop's clipboard.
struct WindowModule {
    bool (*windowAvailable)();
    int (*runWindow)(engine::Runtime& runtime, const WindowOptions& options,
                     const std::function<void(double)>& beforeFrame, const std::function<bool()>& afterFrame);
    bool (*copyToClipboard)(const std::string& text);
};

/// The module's file name, and the name of its entry point: `const WindowModule* Entry()`.
inline constexpr const char* kWindowModuleFile = "spellrace-window.so";
inline constexpr const char* kWindowModuleEntry = "SpellraceWindowModule";
using WindowModuleEntry = const WindowModule* (*)();

}  // namespace frontend
