// A scene drawn by the game's renderer into an offscreen GL ES 3 surface (SDL's offscreen video
// driver, no display needed), one finished frame at a time: what measuring the cost of drawing needs.
#pragma once

#include "frontend/platform/Platform.h"
#include "frontend/render/Renderer.h"

#include <memory>
#include <string>

namespace engine {
class Scene;
}

namespace frontend {

class OffscreenView {
public:
    /// Selects the offscreen video driver, opens a width × height surface with a GL ES 3.0 context and
    /// loads the renderer with the game's font. False with the reason in `error` (a frame without its
    /// text would cost less than the game's, so a missing font is an error here).
    bool Open(int width, int height, std::string& error);

    /// Draws one frame of the scene as the window does and returns once the GPU has finished it.
    void DrawFrame(engine::Scene* scene);

    /// The size of the surface drawn into, in pixels.
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }

private:
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Renderer> renderer_;  ///< after the platform: its GL objects go while the context lives
    int width_ = 0, height_ = 0;
};

}  // namespace frontend
