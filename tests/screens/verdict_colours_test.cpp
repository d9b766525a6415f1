// The verdict as the renderer draws it, read back from an offscreen frame: in both palettes the mark
// and the word stand out from the word panel by WCAG's 3:1 for graphics, and only the safe palette
// keeps accepted and rejected apart for a viewer without green-sensitive cones.
#include "support/GameTest.h"

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "frontend/platform/Platform.h"
#include "frontend/render/Renderer.h"
#include "frontend/text/TextAtlas.h"
#include "game/input/PadDots.h"
#include "game/input/PlayerController.h"
#include "wcag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The fixture opens a window and renderer. Each call to DrawVerdict then sets the palette, opens
// the level afresh, spells a word by simulated pointer, draws one frame and reduces it to three
// sampled colours. The test makes four such calls and judges only the returned colours, through
// the colour arithmetic defined first. Pixels and drawable size are shared fixture state, so
// sampling is valid only after a frame has been read back.
constexpr int kWidth = 540, kHeight = 960;

using game::testing::Contrast;
using game::testing::Linear;
using game::testing::Rgb;  ///< 0..1, as drawn

// Encodes linear light as sRGB. The clamp matters because the matrix in Deuteranopia can leave the
// range: pure blue gives a red of -0.227968, which becomes 0.
double Gamma(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

/// How a viewer with deuteranopia sees a colour (Machado, Oliveira and Fernandes 2009, full severity).
Rgb Deuteranopia(const Rgb& c) {
    // The matrix applies to linear light, so channels are decoded first and encoded again
    // afterwards. Each row sums to about 1, which leaves greys unchanged.
    const Rgb l{Linear(c[0]), Linear(c[1]), Linear(c[2])};
    return {Gamma(0.367322 * l[0] + 0.860646 * l[1] - 0.227968 * l[2]),
            Gamma(0.280085 * l[0] + 0.672501 * l[1] + 0.047413 * l[2]),
            Gamma(-0.011820 * l[0] + 0.042940 * l[1] + 0.968881 * l[2])};
}

/// The hue of a colour in degrees, 0..360.
double Hue(const Rgb& c) {
    const double mx = std::max({c[0], c[1], c[2]}), mn = std::min({c[0], c[1], c[2]}), d = mx - mn;
    // A grey has no hue, and dividing by its near-zero spread would be meaningless, so it counts
    // as 0.
    if (d < 1e-6) return 0;
    // The largest channel picks the sector, in units of 60 degrees. For (1, 0, 0.5) red leads and
    // the result is -0.5, so -30 degrees, which the last line wraps to 330.
    double h = mx == c[0]   ? std::fmod((c[1] - c[2]) / d, 6.0)
               : mx == c[1] ? (c[2] - c[0]) / d + 2
                            : (c[0] - c[1]) / d + 4;
    h *= 60;
    return h < 0 ? h + 360 : h;
}
// Takes the shorter way round the circle, at most 180: hues 350 and 10 differ by 340 directly, but
// are 20 apart.
double HueApart(double a, double b) {
    const double d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

struct Drawn {
    Rgb mark, word, panel;
};

class VerdictColours : public game::testing::GameTest {
protected:
    void SetUp() override {
        // The final 0 keeps a driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform_ = frontend::MakeSdlPlatform();
        std::string error, fontError;
        if (!platform_->OpenWindow("test", kWidth, kHeight, error)) GTEST_SKIP() << "no GL ES 3 context: " << error;
        renderer_ = std::make_unique<frontend::Renderer>();
        ASSERT_TRUE(renderer_->Load(frontend::FindFontFile(""), error, fontError)) << error;
        // A missing font skips the test, while a failed load above fails it.
        if (!fontError.empty()) GTEST_SKIP() << "no font: " << fontError;
        platform_->DrawableSize(width_, height_);
        SetScreen({width_, height_});
    }
    void TearDown() override {
        // The renderer goes first, while the platform it was loaded under still exists.
        renderer_.reset();
        platform_.reset();
    }

    /// Plays Level 1 up to the verdict on `word` and reads the frame back.
    Drawn DrawVerdict(bool safePalette, const std::string& word) {
        settings.SetInt("colourBlindPalette", safePalette ? 1 : 0);
        OpenLevel(ContentLevel(1));
        Step();
        runtime().pointer().Queue({engine::PointerInput::Kind::Down, 1, {270, 480}});
        runtime().pointer().Queue({engine::PointerInput::Kind::Up, 1, {270, 480}});
        Step();
        const auto steps = game::SpellGesture(Dots(), word, 0.1);
        EXPECT_TRUE(steps);
        const double start = runtime().time();
        // Each step's time is an offset from the start. The small tolerance stops rounding in the
        // summed clock from costing an extra frame before an event is queued.
        for (const game::PointerStep& s : *steps) {
            while (runtime().time() < start + s.at - 1e-9) Step();
            using K = engine::PointerInput::Kind;
            runtime().pointer().Queue({s.kind == game::PointerStep::Kind::Down   ? K::Down
                                       : s.kind == game::PointerStep::Kind::Move ? K::Move
                                                                                 : K::Up,
                                       1, s.screen});
        }
        // Queued events take effect in a step, so the last one needs these before the frame is
        // drawn.
        Step(2);
        renderer_->Draw(&scene(), width_, height_);
        renderer_->ReadPixels(width_, height_, pixels_);

        const game::PlayerController& pad = *FindPad();
        const Box mark = BoxOf(pad.verdictMark->gameObject()), text = BoxOf(pad.currentwordtext->gameObject());
        Drawn d;
        // The panel between the mark and the word, which stand on it.
        d.panel = Mean(mark.x1 + 3, mark.cy - 3, mark.x1 + 9, mark.cy + 3);
        d.mark = MostApart(mark, d.panel);
        // Searches only 60 pixels either side of the text's centre, over its full height.
        d.word = MostApart({text.cx - 60, text.y0, text.cx + 60, text.y1, text.cx, text.cy}, d.panel);
        return d;
    }

private:
    struct Box {
        float x0, y0, x1, y1, cx, cy;
    };
    // Corners 0 and 2 are diagonal opposites, which describes the whole rectangle as long as it is
    // not rotated.
    static Box BoxOf(const engine::GameObject& o) {
        engine::Vec3 c[4];
        o.GetComponent<engine::RectTransform>()->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x, c[2].y, (c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    game::PlayerController* FindPad() const {
        for (const auto& o : scene().objects())
            if (auto* p = o->GetComponent<game::PlayerController>()) return p;
        return nullptr;
    }
    // Four bytes per pixel, rows packed without padding: at width 540, pixel (2, 1) starts at byte
    // 2168. The fourth byte is ignored.
    Rgb At(int x, int y) const {
        const size_t i = (size_t(y) * size_t(width_) + size_t(x)) * 4;
        return {pixels_[i] / 255.0, pixels_[i + 1] / 255.0, pixels_[i + 2] / 255.0};
    }
    // Both bounds are inclusive, so the panel sample spanning 6 pixels each way averages 7 by 7.
    Rgb Mean(float x0, float y0, float x1, float y1) const {
        Rgb sum{};
        int n = 0;
        for (int y = int(y0); y <= int(y1); ++y)
            for (int x = int(x0); x <= int(x1); ++x, ++n)
                for (int k = 0; k < 3; ++k) sum[size_t(k)] += At(x, y)[size_t(k)];
        return {sum[0] / n, sum[1] / n, sum[2] / n};
    }
    /// The drawn colour of a glyph inside a box: the pixel that differs most from the surface under it.
    Rgb MostApart(const Box& b, const Rgb& surface) const {
        Rgb best = surface;
        // Starting below zero lets the first pixel win even at distance 0. Blended glyph edges lie
        // nearer the surface than the solid interior, so the interior wins. An empty box yields
        // the surface itself, whose contrast of 1 fails the test.
        double far = -1;
        for (int y = int(b.y0); y < int(b.y1); ++y)
            for (int x = int(b.x0); x < int(b.x1); ++x) {
                const Rgb p = At(x, y);
                const double d = std::hypot(p[0] - surface[0], p[1] - surface[1], p[2] - surface[2]);
                if (d > far) far = d, best = p;
            }
        return best;
    }

    // Declared before the renderer, so it is also destroyed after it by default.
    std::unique_ptr<frontend::Platform> platform_;
    std::unique_ptr<frontend::Renderer> renderer_;
    std::vector<uint8_t> pixels_;
    int width_ = 0, height_ = 0;
};

TEST_F(VerdictColours, BothPalettesStandOutFromTheWordPanelAndOnlyTheSafeOneSurvivesDeuteranopia) {
    struct Case {
        bool safe;
        double minHueApart, maxHueApart;  ///< accepted against rejected, as a deuteranope sees them
    };
    // The ordinary palette must collapse to within 30 degrees, and the safe one must keep at least
    // 90. The 0 and 180 are the natural limits of HueApart and constrain nothing.
    for (const Case& c : {Case{false, 0, 30}, Case{true, 90, 180}}) {
        const Drawn accepted = DrawVerdict(c.safe, "CAT");
        const Drawn rejected = DrawVerdict(c.safe, "TAC");
        for (const Drawn* d : {&accepted, &rejected}) {
            const char* which = d == &accepted ? "accepted" : "rejected";
            EXPECT_GE(Contrast(d->mark, d->panel), 3.0) << which << " mark, safe palette " << c.safe;
            EXPECT_GE(Contrast(d->word, d->panel), 3.0) << which << " word, safe palette " << c.safe;
        }
        const double apart = HueApart(Hue(Deuteranopia(accepted.mark)), Hue(Deuteranopia(rejected.mark)));
        EXPECT_GE(apart, c.minHueApart) << "safe palette " << c.safe;
        EXPECT_LE(apart, c.maxHueApart) << "safe palette " << c.safe;
    }
}

}  // namespace
