// A content level drawn by the real renderer on SDL's offscreen driver and read back, for the tests of
// what the player sees: pixels at screen points, counts of pixels in a box.
#pragma once

#include "frontend/platform/Platform.h"
#include "frontend/render/Renderer.h"
#include "frontend/text/TextAtlas.h"
#include "support/race_view.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

struct Pixel {
    int r, g, b;
    [[nodiscard]] bool White() const { return r > 215 && g > 215 && b > 215; }
    [[nodiscard]] int Light() const { return r + g + b; }
    bool operator==(const Pixel&) const = default;
};

class OffscreenFrames : public RaceViewTest {
protected:
    void TearDown() override {
        renderer_.reset();  // GL objects go while the context lives
        platform_.reset();
    }

    /// Opens a window of this size (the drawable may differ) and the content level on it.
    void OpenFramed(int level, int stored, int width = 540, int height = 960) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        renderer_.reset();
        platform_ = frontend::MakeSdlPlatform();
        std::string error, fontError;
        if (!platform_->OpenWindow("test", width, height, error)) GTEST_SKIP() << "no GL ES 3 context: " << error;
        renderer_ = std::make_unique<frontend::Renderer>();
        ASSERT_TRUE(renderer_->Load(frontend::FindFontFile(""), error, fontError)) << error;
        if (!fontError.empty()) GTEST_SKIP() << "no font: " << fontError;
        platform_->DrawableSize(width_, height_);
        OpenContent(level, stored, width_, height_);
    }
    void Draw() {
        renderer_->Draw(&scene(), width_, height_);
        renderer_->ReadPixels(width_, height_, pixels_);
    }
    [[nodiscard]] Pixel At(engine::Vec2 p) const {
        const int x = std::clamp(int(p.x), 0, width_ - 1), y = std::clamp(int(p.y), 0, height_ - 1);
        const size_t i = (size_t(y) * size_t(width_) + size_t(x)) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    /// Pixels inside a screen box that pass `test`.
    template <class Test>
    [[nodiscard]] int Count(ScreenBox b, Test test) const {
        int n = 0;
        for (int y = std::max(0, int(b.min.y)); y < std::min(height_, int(b.max.y)); ++y)
            for (int x = std::max(0, int(b.min.x)); x < std::min(width_, int(b.max.x)); ++x)
                n += test(At({float(x), float(y)}));
        return n;
    }
    /// A box of half size `r` pixels around a screen point.
    static ScreenBox Around(engine::Vec2 p, float r) { return {{p.x - r, p.y - r}, {p.x + r, p.y + r}}; }
    /// A point inside a letter dot beside its letter: on its disc, clear of the glyph.
    static engine::Vec2 BesideLetter(const PadDot& d) { return d.screen + engine::Vec2{d.halfSize.x * 0.75f, 0}; }

    int width_ = 0, height_ = 0;

private:
    std::unique_ptr<frontend::Platform> platform_;
    std::unique_ptr<frontend::Renderer> renderer_;
    std::vector<uint8_t> pixels_;
};

}  // namespace game::testing
