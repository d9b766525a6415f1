// Text layout from the baked font: widths, alignment, line breaks, vertical centring, UTF-8.
#include "frontend/text/TextAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

using namespace frontend;
using engine::TextAlign;

namespace {

// Checks how TextAtlas turns strings into glyph quads and bytes into codepoints. The fixture's
// tests share one atlas, baked by the first SetUp that finds it unloaded, and they are skipped
// where no font file is found. They compare the outer edges of the quads with the box or with
// LineWidth, so they hold no glyph measurements of their own. The two plain tests at the end call
// static functions and run without the font.
class TextLayout : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string font = FindFontFile("");
        if (font.empty()) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
        std::string error;
        // The loaded() test comes first so that Load is not run again for each test; a failed load
        // stops the test with the loader's own message.
        ASSERT_TRUE(atlas().loaded() || atlas().Load(font, error)) << error;
    }
    // A function-local static is built on first use and outlives the single fixture objects, which
    // is what lets the tests share the baked font.
    static TextAtlas& atlas() {
        static TextAtlas a;
        return a;
    }
    std::vector<GlyphQuad> Layout(const std::string& text, float em, TextAlign align, float left, float bottom,
                                  float width, float height) {
        std::vector<GlyphQuad> out;
        atlas().Layout(text, em, align, left, bottom, width, height, out);
        return out;
    }
    // The start value lies far beyond any box used here, so the first quad replaces it. An empty
    // list returns 1e9, hence the size checks before the edges are compared.
    static float MinX(const std::vector<GlyphQuad>& q) {
        float v = 1e9f;
        for (const auto& g : q) v = std::min(v, g.x0);
        return v;
    }
    static float MaxX(const std::vector<GlyphQuad>& q) {
        float v = -1e9f;
        for (const auto& g : q) v = std::max(v, g.x1);
        return v;
    }
};

}  // namespace

TEST_F(TextLayout, WidthGrowsWithTheFontSizeAndTheText) {
    const float w48 = atlas().LineWidth("LEVEL 1", 48);
    EXPECT_GT(w48, 48 * 2);
    // Width is linear in the em size: twice the em gives twice the width, with no rounding to
    // whole pixels.
    EXPECT_NEAR(atlas().LineWidth("LEVEL 1", 96), 2 * w48, 1e-3f);
    EXPECT_GT(atlas().LineWidth("LEVEL 12", 48), w48);
    EXPECT_EQ(atlas().LineWidth("", 48), 0);
}

TEST_F(TextLayout, AlignmentPlacesTheLineInsideItsBox) {
    const float left = 100, width = 600, em = 50;
    const auto l = Layout("CAT", em, TextAlign::Left, left, 0, width, 100);
    const auto c = Layout("CAT", em, TextAlign::Center, left, 0, width, 100);
    const auto r = Layout("CAT", em, TextAlign::Right, left, 0, width, 100);
    ASSERT_EQ(l.size(), 3u);
    ASSERT_EQ(c.size(), 3u);
    ASSERT_EQ(r.size(), 3u);
    // The baked padding is scaled from the bake size to this em; the further 0.1 em, here 5 units,
    // leaves room for the gap between a letter and its advance.
    const float pad = float(TextAtlas::kPaddingPx) / TextAtlas::kBakeEm * em + 0.1f * em;  // glyph quads overhang
    EXPECT_NEAR(MinX(l), left, pad);
    EXPECT_NEAR(MaxX(r), left + width, pad);
    // The overhang on the two sides cancels in the midpoint, so the tolerance can leave out the
    // padding: 5 units around x = 400.
    EXPECT_NEAR((MinX(c) + MaxX(c)) * 0.5f, left + width * 0.5f, 0.1f * em);
    // Same shapes, only shifted.
    EXPECT_NEAR(c[2].x1 - c[0].x0, l[2].x1 - l[0].x0, 1e-3f);
}

TEST_F(TextLayout, LinesBreakAtNewlinesAndBetweenWordsThatWouldOverflow) {
    const float em = 40;
    // Measured rather than written as a number, so that a box one unit wider holds "TAP TO" but
    // not "START", whatever the font's widths are.
    const float firstTwo = atlas().LineWidth("TAP TO", em);
    struct Case {
        std::string text;
        float width;
        size_t rows;  ///< rows that show letters
    };
    const Case cases[] = {
        {"TAP TO START", 0, 1},  // no box width: never wraps
        {"TAP TO START", 10000, 1},  {"TAP TO START", firstTwo + 1, 2},
        {"TAP\nTO START", 10000, 2}, {"UNBREAKABLEWORD", 10, 1},  // one long word overflows rather than vanish
    };
    for (const Case& c : cases) {
        const auto q = Layout(c.text, em, TextAlign::Left, 0, 0, c.width, 400);
        // One entry per row. Letters differ in height, so tops less than half an em apart, 20
        // units here, count as the same row.
        std::vector<float> tops;
        for (const auto& g : q)
            if (std::none_of(tops.begin(), tops.end(), [&](float t) { return std::abs(t - g.y1) < em * 0.5f; }))
                tops.push_back(g.y1);
        EXPECT_EQ(tops.size(), c.rows) << c.text << " in " << c.width;
        // Read backwards the tops must rise, so in layout order they fall: y points up and later
        // rows lie lower.
        EXPECT_TRUE(std::is_sorted(tops.rbegin(), tops.rend())) << "rows run downward";
        // This leaves the case that wraps for lack of room. The single long word is excluded
        // because it is meant to run past its box.
        if (c.width > 0 && c.width < 10000 && c.rows > 1) {
            EXPECT_LE(MaxX(q), c.width + em * 0.3f) << c.text;
        }
    }
    // An empty line keeps its height.
    const auto two = Layout("A\nB", em, TextAlign::Left, 0, 0, 0, 400);
    const auto three = Layout("A\n\nB", em, TextAlign::Left, 0, 0, 0, 400);
    // Newlines yield no quads, so both texts give just A and B, and index 1 is B in each.
    ASSERT_EQ(two.size(), 2u);
    ASSERT_EQ(three.size(), 2u);
    // Taking A's top minus B's cancels the vertical centring, which differs between two and three
    // lines. What remains is one line step against two.
    EXPECT_NEAR(three[0].y1 - three[1].y1, 2 * (two[0].y1 - two[1].y1), 1e-3f);
}

TEST_F(TextLayout, CapitalsAreCentredVerticallyInTheBox) {
    for (float bottom : {0.0f, 250.0f}) {
        // The box is 200 high, so the middle is expected at 100 and then at 350; the second bottom
        // shows that the box's own offset is added.
        const auto q = Layout("HI", 60, TextAlign::Center, 0, bottom, 300, 200);
        ASSERT_EQ(q.size(), 2u);
        // The SDF padding is the same above and below, so the quad's middle is the letter's middle.
        EXPECT_NEAR((q[0].y0 + q[0].y1) * 0.5f, bottom + 100, 2.0f);
    }
}

TEST_F(TextLayout, CharactersOutsideTheFontDrawAsQuestionMarks) {
    const auto unknown = Layout("\xF0\x9F\x98\x80", 40, TextAlign::Left, 0, 0, 0, 0);  // an emoji DejaVu lacks
    const auto question = Layout("?", 40, TextAlign::Left, 0, 0, 0, 0);
    ASSERT_EQ(unknown.size(), 1u);
    ASSERT_EQ(question.size(), 1u);
    // Equal texture corners mean the same baked glyph. The size check above also shows that the
    // four bytes became one character, not four.
    EXPECT_EQ(unknown[0].u0, question[0].u0);
    EXPECT_EQ(unknown[0].v0, question[0].v0);
    // Letters beyond ASCII are baked.
    const auto accented = Layout("\xC3\xA9", 40, TextAlign::Left, 0, 0, 0, 0);
    ASSERT_EQ(accented.size(), 1u);
    EXPECT_NE(accented[0].u0, question[0].u0);
}

TEST(TextCodepoints, DecodeUtf8AndReadBrokenBytesAsQuestionMarks) {
    struct Case {
        std::string text;
        std::vector<uint32_t> codepoints;
    };
    // A broken sequence gives one question mark for the bytes it used up: E2 98 41 reads as '?'
    // and 'A'. The literals are split before the A because it is a hex digit and would otherwise
    // be taken into the escape.
    const Case cases[] = {
        {"AB", {'A', 'B'}},
        {"\xC3\xA9", {0xE9}},
        {"\xE2\x98\x85!", {0x2605, '!'}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\xC3", {'?'}},  // cut short at the end
        {"\xE2\x98"
         "A",
         {'?', 'A'}},  // cut short before a plain letter, which survives
        {"\x80"
         "A",
         {'?', 'A'}},  // a stray continuation byte
        {"\xFF", {'?'}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> got;
        // The loop has no step of its own: NextCodepoint moves i forward. It must consume at least
        // one byte even on broken input, or this would never end.
        for (size_t i = 0; i < c.text.size();) got.push_back(TextAtlas::NextCodepoint(c.text, i));
        EXPECT_EQ(got, c.codepoints) << "bytes of length " << c.text.size();
    }
}

// The web build's font is cut down to web/glyphs.txt: a character baked but not listed would show as
// nothing in the browser.
TEST(TextCharacters, TheWebFontKeepsEveryBakedCharacter) {
    std::ifstream in(std::string(SPELLRACE_TEST_DATA) + "/../../web/glyphs.txt");
    ASSERT_TRUE(in) << "web/glyphs.txt is missing";
    std::vector<uint32_t> listed;
    // Lines that don't start with "U+" are ignored. The digits are read as hex up to the first
    // other character, so U+00E9 followed by a space and a note gives 0xE9.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("U+", 0) == 0) listed.push_back(uint32_t(std::stoul(line.substr(2), nullptr, 16)));
    std::vector<uint32_t> baked = TextAtlas::BakedCharacters();
    std::sort(listed.begin(), listed.end());
    std::sort(baked.begin(), baked.end());
    // Sorting makes the order in the file irrelevant, but the match is exact both ways: a listed
    // character that is not baked, or one listed twice, fails too.
    EXPECT_EQ(listed, baked);
}
