// The baked glyph atlases: the one the build made is what the game's font loads, exactly as baked
// now; one kept in the cache directory for another font is read back as it was baked, and baked
// again (and the file made whole) when it is missing, cut short, damaged or made from another font.
#include "frontend/text/GlyphCache.h"
#include "frontend/text/TextAtlas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace frontend;

namespace {

/// A scratch cache directory for the test's lifetime.
class ScratchCache {
public:
    [[nodiscard]] std::string Path(const char* name) const { return dir_ + "/" + name; }
    ScratchCache() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "spellrace-glyphs-XXXXXX").string();
        dir_ = mkdtemp(tmpl.data());
        const char* old = std::getenv("XDG_CACHE_HOME");
        if (old) saved_ = old;
        had_ = old != nullptr;
        setenv("XDG_CACHE_HOME", dir_.c_str(), 1);
    }
    ~ScratchCache() {
        if (had_)
            setenv("XDG_CACHE_HOME", saved_.c_str(), 1);
        else
            unsetenv("XDG_CACHE_HOME");
        std::filesystem::remove_all(dir_);
    }

private:
    std::string dir_, saved_;
    bool had_ = false;
};

std::vector<unsigned char> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// What a loaded atlas shows: its texels and the layout of a line with kerning and a fallback glyph.
struct Look {
    std::vector<uint8_t> pixels;
    std::vector<float> quads;
    bool operator==(const Look&) const = default;
};

Look LookOf(const TextAtlas& a) {
    std::vector<GlyphQuad> q;
    a.Layout("AVAST, ye \xE2\x98\x85 W\xC3\xB6rd?\xF0\x9F\x98\x80", 20, engine::TextAlign::Center, 0, 0, 300, 40, q);
    Look look{a.pixels(), {}};
    for (const GlyphQuad& g : q) look.quads.insert(look.quads.end(), {g.x0, g.y0, g.x1, g.y1, g.u0, g.v0, g.u1, g.v1});
    return look;
}

TEST(GlyphCache, TheBuildsAtlasIsTheGameFontAsBakedNow) {
    const std::string font = FindFontFile("");
    if (font.empty() || ShippedGlyphAtlasPath().empty()) GTEST_SKIP() << "no font, or the build baked no atlas";
    const ScratchCache scratch;
    std::string error;
    TextAtlas baked, loaded;
    ASSERT_TRUE(baked.Bake(font, error)) << error;
    ASSERT_TRUE(loaded.Load(font, error)) << error;
    EXPECT_TRUE(LookOf(loaded) == LookOf(baked));
    EXPECT_FALSE(std::filesystem::exists(GlyphCachePath(BakeKey(Bytes(font))))) << "baked again at run time";
}

/// A font the build did not bake, as one given by --font is: the game's outlines in other bytes, in
/// a scratch cache of its own.
class UnbakedFont : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string gameFont = FindFontFile("");
        if (gameFont.empty()) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
        font = scratch.Path("other.ttf");
        std::filesystem::copy_file(gameFont, font);
        std::ofstream(font, std::ios::binary | std::ios::app) << '\0';
        cache = GlyphCachePath(BakeKey(Bytes(font)));
    }

    const ScratchCache scratch;
    std::string font, cache;  ///< the font file, and where its baked atlas is kept
};

TEST_F(UnbakedFont, ACachedAtlasLooksExactlyAsBakedAndABadOneIsBakedAgain) {
    std::string error;
    TextAtlas baked;
    ASSERT_TRUE(baked.Load(font, error)) << error;
    const Look expected = LookOf(baked);
    ASSERT_TRUE(std::filesystem::exists(cache));
    const auto whole = std::filesystem::file_size(cache);

    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"as written", [] {}},
        {"missing", [&] { std::filesystem::remove(cache); }},
        {"cut short", [&] { std::filesystem::resize_file(cache, whole / 2); }},
        {"a byte too long", [&] { std::ofstream(cache, std::ios::binary | std::ios::app) << 'x'; }},
        {"not a cache", [&] { std::ofstream(cache, std::ios::binary | std::ios::trunc) << "not a glyph atlas"; }},
        {"a wrong glyph count",
         [&] {
             std::fstream f(cache, std::ios::binary | std::ios::in | std::ios::out);
             f.seekp(20);
             f.write("\xff\xff\x00\x00", 4);
         }},
    };
    for (const Case& c : cases) {
        c.spoil();
        TextAtlas loaded;
        ASSERT_TRUE(loaded.Load(font, error)) << c.what << ": " << error;
        EXPECT_TRUE(LookOf(loaded) == expected) << c.what;
        EXPECT_EQ(std::filesystem::file_size(cache), whole) << c.what;
    }
}

/// The texels under a laid-out glyph's quad.
std::vector<uint8_t> TexelsUnder(const TextAtlas& a, const GlyphQuad& q) {
    std::vector<uint8_t> out;
    const auto x0 = size_t(std::lround(q.u0 * float(a.width()))), x1 = size_t(std::lround(q.u1 * float(a.width())));
    const auto y0 = size_t(std::lround(q.v1 * float(a.height()))), y1 = size_t(std::lround(q.v0 * float(a.height())));
    for (size_t y = y0; y < y1; ++y)
        out.insert(out.end(), a.pixels().begin() + ptrdiff_t(y * size_t(a.width()) + x0),
                   a.pixels().begin() + ptrdiff_t(y * size_t(a.width()) + x1));
    return out;
}

// Baked over frames, the atlas must show every glyph text asks for the moment it is laid out, say
// which rows changed so they reach the texture, and end texel for texel as the bake at once.
TEST_F(UnbakedFont, AGradualBakeRendersWhatTextAsksForAtOnceAndEndsAsTheWholeBake) {
    std::string error;
    TextAtlas whole, gradual;
    ASSERT_TRUE(whole.Bake(font, error)) << error;
    ASSERT_TRUE(gradual.Load(font, error, true)) << error;
    EXPECT_FALSE(std::filesystem::exists(cache)) << "kept before every glyph is in";
    int top = 0, bottom = 0;
    EXPECT_FALSE(gradual.TakeChangedRows(top, bottom)) << "rendered before anything asked";

    std::vector<GlyphQuad> early, expected;
    const char* text = "GO! W\xC3\xB6rd \xE2\x98\x85\xF0\x9F\x98\x80";  // with a fallback glyph
    gradual.Layout(text, 20, engine::TextAlign::Center, 0, 0, 300, 40, early);
    whole.Layout(text, 20, engine::TextAlign::Center, 0, 0, 300, 40, expected);
    ASSERT_EQ(early.size(), expected.size());
    ASSERT_TRUE(gradual.TakeChangedRows(top, bottom));
    for (size_t i = 0; i < early.size(); ++i) {
        EXPECT_EQ(early[i].x0, expected[i].x0) << i;
        EXPECT_EQ(early[i].u0, expected[i].u0) << i;
        EXPECT_TRUE(TexelsUnder(gradual, early[i]) == TexelsUnder(whole, expected[i]))
            << "glyph " << i << " is not drawn yet";
        EXPECT_LE(top, int(std::lround(early[i].v1 * float(gradual.height())))) << i;
        EXPECT_GE(bottom, int(std::lround(early[i].v0 * float(gradual.height())))) << i;
    }
    EXPECT_FALSE(gradual.TakeChangedRows(top, bottom)) << "the same rows told twice";
    EXPECT_FALSE(gradual.pixels() == whole.pixels()) << "every glyph rendered for one line";
    gradual.ReleasePixels();
    EXPECT_FALSE(gradual.pixels().empty()) << "texels freed while glyphs are still to come";

    int frames = 0;
    while (gradual.BakeSome(6)) ASSERT_LT(++frames, 1000) << "the bake never ends";
    EXPECT_TRUE(gradual.pixels() == whole.pixels());
    EXPECT_TRUE(std::filesystem::exists(cache)) << "the whole atlas is not kept";
    gradual.ReleasePixels();
    EXPECT_TRUE(gradual.pixels().empty());

    TextAtlas again;
    ASSERT_TRUE(again.Load(font, error, true)) << error;
    EXPECT_FALSE(again.BakeSome(1)) << "the kept atlas is baked again";
    EXPECT_TRUE(LookOf(again) == LookOf(whole));
}

// The glyphs rendered ahead of need come digits and capitals first: a level's labels and counters
// then find theirs in by the time it opens.
TEST_F(UnbakedFont, AGradualBakeRendersDigitsAndCapitalsFirst) {
    std::string error;
    TextAtlas gradual;
    ASSERT_TRUE(gradual.Load(font, error, true)) << error;
    const std::string digitsAndCapitals = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    ASSERT_TRUE(gradual.BakeSome(int(digitsAndCapitals.size())));
    int top = 0, bottom = 0;
    ASSERT_TRUE(gradual.TakeChangedRows(top, bottom));
    std::vector<GlyphQuad> quads;
    gradual.Layout(digitsAndCapitals, 20, engine::TextAlign::Left, 0, 0, 0, 40, quads);
    EXPECT_FALSE(gradual.TakeChangedRows(top, bottom)) << "a digit or a capital was left for later";
    gradual.Layout("a", 20, engine::TextAlign::Left, 0, 0, 0, 40, quads);
    EXPECT_TRUE(gradual.TakeChangedRows(top, bottom)) << "more than the digits and capitals rendered";
}

TEST(GlyphCache, TheKeyFollowsTheFontBytes) {
    const std::vector<unsigned char> a{1, 2, 3}, b{1, 2, 4};
    EXPECT_EQ(BakeKey(a), BakeKey(a));
    EXPECT_NE(BakeKey(a), BakeKey(b));
    EXPECT_NE(GlyphCachePath(BakeKey(a)), GlyphCachePath(BakeKey(b)));
}

}  // namespace
