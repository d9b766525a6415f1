// Font files whose tables point past their end, or whose outlines are malformed: each is refused as
// "not a TrueType font" before the reader touches it, and the game draws with its own font instead.
#include "frontend/text/TextAtlas.h"

#include <stb/stb_truetype.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

using namespace frontend;

namespace {

using Bytes = std::vector<unsigned char>;

// TrueType numbers are stored high byte first, so bytes 0x12 0x34 read as 0x1234. The offset is
// not checked: both bytes must lie inside the buffer.
uint32_t Get16(const Bytes& b, size_t at) { return uint32_t(b[at]) << 8 | b[at + 1]; }
uint32_t Get32(const Bytes& b, size_t at) { return Get16(b, at) << 16 | Get16(b, at + 2); }
// Keeps just the low 16 bits of the value and overwrites in place; the buffer never grows.
void Put16(Bytes& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v >> 8);
    b[at + 1] = uint8_t(v);
}
void Put32(Bytes& b, size_t at, uint32_t v) {
    Put16(b, at, v >> 16);
    Put16(b, at + 2, v & 0xFFFF);
}

/// Where the directory entry of table `tag` is.
size_t Entry(const Bytes& b, const char* tag) {
    // The table count is at byte 4 and the directory starts at byte 12, with 16 bytes for each
    // table: tag, checksum, offset and length.
    for (size_t i = 0, n = Get16(b, 4); i < n; ++i)
        if (std::memcmp(&b[12 + 16 * i], tag, 4) == 0) return 12 + 16 * i;
    // Marks the test as failed but carries on, so the caller still gets the offset of a directory
    // entry.
    ADD_FAILURE() << "no table " << tag;
    return 12;
}
// The table's own offset, counted from the start of the file, is the third field of its entry.
size_t Table(const Bytes& b, const char* tag) { return Get32(b, Entry(b, tag) + 8); }

/// Where the outline of the glyph that draws `letter` begins.
size_t GlyphOf(Bytes& b, char letter) {
    stbtt_fontinfo info;
    EXPECT_TRUE(stbtt_InitFont(&info, b.data(), 0));
    const int glyph = stbtt_FindGlyphIndex(&info, letter);
    // This field of 'head' gives the width of the 'loca' entries: 1 means 32-bit byte offsets,
    // otherwise they are 16-bit and hold half the offset. A short entry of 256 therefore stands
    // for byte 512.
    const bool longLoca = Get16(b, Table(b, "head") + 50) == 1;
    const size_t loca = Table(b, "loca");
    return Table(b, "glyf") + (longLoca ? Get32(b, loca + 4 * size_t(glyph)) : 2 * Get16(b, loca + 2 * size_t(glyph)));
}

// Reads the installed font into good_ and gives each test a scratch path for a changed copy of it.
// Tests alter copies of the bytes, never the installed file, and are skipped when there is no
// font.
class FontCheck : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = DefaultFontFile();
        if (font_.empty()) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
        std::ifstream in(font_, std::ios::binary);
        good_.assign(std::istreambuf_iterator<char>(in), {});
        // The process id keeps test processes running at the same time from overwriting each
        // other's file.
        path_ = (std::filesystem::temp_directory_path() / ("spellrace-font-" + std::to_string(::getpid()) + ".ttf"))
                    .string();
    }
    void TearDown() override { std::filesystem::remove(path_); }
    void Write(const Bytes& b) const {
        // The stream is a temporary that closes at the end of the statement, so the bytes are
        // written out before the atlas opens the file.
        std::ofstream(path_, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }

    std::string font_, path_;
    Bytes good_;
};

}  // namespace

TEST_F(FontCheck, AFontWhoseTablesOrOutlinesGoAstrayIsNotATrueTypeFont) {
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
    };
    const std::vector<Case> cases = {
        {"not a font",
         [](Bytes& b) {
             b.assign({'h', 'e', 'l', 'l', 'o', ' ', 'f', 'o', 'n', 't', 's', '!', '!'});
         }},
        {"cut short", [](Bytes& b) { b.resize(300); }},
        {"a table past the end", [](Bytes& b) { Put32(b, Entry(b, "glyf") + 8, uint32_t(b.size() - 16)); }},
        {"a directory longer than the file", [](Bytes& b) { Put16(b, 4, 0xFFFF); }},
        {"a glyph placed past its table",
         [](Bytes& b) {
             // 'loca' has one entry more than there are glyphs; the last, at index glyphs, marks
             // where the final outline ends. Changing that one alone leaves the start of each
             // glyph intact.
             const size_t loca = Table(b, "loca"), glyphs = Get16(b, Table(b, "maxp") + 4);
             if (Get16(b, Table(b, "head") + 50) == 1)
                 Put32(b, loca + 4 * glyphs, 0xFFFFFFF0u);
             else
                 Put16(b, loca + 2 * glyphs, 0xFFFF);
         }},
        {"more metrics than glyphs", [](Bytes& b) { Put16(b, Table(b, "hhea") + 34, 0xFFFF); }},
        {"a character map past the end",
         [](Bytes& b) {
             const size_t cmap = Table(b, "cmap");
             // Each encoding record is 8 bytes and its last 4 are the offset of a character map.
             // All are moved, so it does not matter which map a reader picks.
             for (size_t i = 0, n = Get16(b, cmap + 2); i < n; ++i) Put32(b, cmap + 4 + 8 * i + 4, 0x7FFFFF00u);
         }},
        {"no units per em", [](Bytes& b) { Put16(b, Table(b, "head") + 18, 0); }},
        {"kerning lookups past their table", [](Bytes& b) { Put16(b, Table(b, "GPOS") + 8, 0xFFF0); }},
        {"a glyph made of itself",
         [](Bytes& b) {
             const size_t a = GlyphOf(b, 'A');
             stbtt_fontinfo info;
             stbtt_InitFont(&info, b.data(), 0);
             // Read as signed, 0xFFFF is a contour count of -1, which marks a glyph built from
             // others. The first part's flags and glyph index follow the 10-byte header. A reader
             // that followed this part would come back to the same glyph without end.
             Put16(b, a, 0xFFFF);                                           // a composite
             Put16(b, a + 10, 0x0002);                                      // offsets in bytes, no more parts
             // The lookup still works after the writes above, because it goes through the
             // character map and not the outline.
             Put16(b, a + 12, uint32_t(stbtt_FindGlyphIndex(&info, 'A')));  // itself
         }},
        {"an outline whose points run past it",
         [](Bytes& b) {
             const size_t a = GlyphOf(b, 'A');
             const size_t contours = Get16(b, a);
             // One 16-bit end point for each contour follows the 10-byte header, then the
             // instruction length. With two contours that length is at a + 14.
             Put16(b, a + 10 + 2 * contours, 0xFFFF);  // its instructions' length
         }},
        {"an outline a thousand ems wide",
         [](Bytes& b) {
             const size_t a = GlyphOf(b, 'H');
             // These are the left and right limits of the glyph's box, set to -32768 and 32767,
             // the furthest apart that signed 16-bit values go.
             Put16(b, a + 2, 0x8000);
             Put16(b, a + 6, 0x7FFF);
         }},
    };
    for (const Case& c : cases) {
        // Each case damages a new copy, so a refusal can only come from its own change.
        Bytes bytes = good_;
        c.damage(bytes);
        Write(bytes);
        TextAtlas atlas;
        std::string error;
        EXPECT_FALSE(atlas.Bake(path_, error)) << c.name;
        EXPECT_NE(error.find("'" + path_ + "' is not a TrueType font"), std::string::npos) << c.name << ": " << error;
    }
}

TEST_F(FontCheck, AFontThatCannotBeUsedGivesWayToTheGamesOwn) {
    Bytes bytes = good_;
    // Changes the offset in the directory entry, not the table, so 'cmap' seems to start far past
    // the end of the file.
    Put32(bytes, Entry(bytes, "cmap") + 8, 0xFFFFFF00u);
    Write(bytes);
    TextAtlas atlas;
    std::string error;
    // Here success and a message go together: the call returns true because a font was loaded, and
    // the error text tells why it is not the one asked for. A non-empty error alone does not mean
    // failure.
    ASSERT_TRUE(atlas.LoadOrDefault(path_, error)) << error;
    EXPECT_TRUE(atlas.loaded());
    EXPECT_NE(error.find("is not a TrueType font"), std::string::npos) << error;
    EXPECT_NE(error.find("the game's own font is used instead"), std::string::npos) << error;
    // A width above zero shows that the replacement font can really lay out text.
    EXPECT_GT(atlas.LineWidth("SPELL", 1), 0);
}
