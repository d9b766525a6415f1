// The offscreen view waits with glFinish rather than reading the frame back, so its frames cost what
// a window's do and no copy of the pixels is added.
#include "frontend/platform/sdl/OffscreenView.h"

#include "frontend/text/TextAtlas.h"

#include <cstdlib>

namespace frontend {

bool OffscreenView::Open(int width, int height, std::string& error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platform_ = MakeSdlPlatform();
    if (!platform_->OpenWindow("Spellrace", width, height, error)) return false;
    renderer_ = std::make_unique<Renderer>();
    std::string fontError;
    const std::string font = FindFontFile("");
    if (!renderer_->Load(font, error, fontError)) return false;
    if (!fontError.empty()) {
        error = font.empty() ? "DejaVu Sans Bold not found; set SPELLRACE_FONT" : fontError;
        return false;
    }
    platform_->DrawableSize(width_, height_);
    return true;
}

void OffscreenView::DrawFrame(engine::Scene* scene) {
    renderer_->Draw(scene, width_, height_);
    glFinish();
}

}  // namespace frontend
