// The window module's entry point. The module holds the frontend and links SDL and GL; the engine
// it draws is the loading program's own.
#include "frontend/WindowModule.h"
#include "frontend/platform/Platform.h"

extern "C" __attribute__((visibility("default"))) const frontend::WindowModule* SpellraceWindowModule() {
    static constexpr frontend::WindowModule module{&frontend::WindowAvailable, &frontend::RunWindow,
                                                   &frontend::CopyToClipboard};
    return &module;
}
