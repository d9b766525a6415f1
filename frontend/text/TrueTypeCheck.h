// A check of a TrueType file before the font reader (stb_truetype) is let at it: that reader trusts
// every offset and count it finds, so a file with tables that point past its end would crash it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace frontend {

/// Checks, against the file's size, every part of a TrueType font that the reader reads for the game:
/// the table directory, cmap, head, hhea, maxp, hmtx, loca, kern, the pair kerning of GPOS and the
/// outlines of the glyphs asked for. Fonts with CFF outlines are not TrueType and are refused.
class TrueTypeCheck {
public:
    static constexpr size_t kLargestFontBytes = 64u << 20;

    TrueTypeCheck(const unsigned char* data, size_t size) : data_(data), size_(size) {}

    /// The tables; false, saying which is wrong in `why`. Where the reader finds the font in the file
    /// (a collection's first one) goes to `fontStart`.
    bool Tables(int& fontStart, std::string& why);
    /// The outline of glyph `index` and of every glyph it is made of (after Tables succeeded); false,
    /// saying why, when any lies outside the glyph table or is malformed.
    bool Glyph(int index, std::string& why);
    /// The glyphs the font has (maxp), known once Tables succeeded.
    [[nodiscard]] int glyphCount() const { return numGlyphs_; }

private:
    struct Range {
        uint64_t at = 0, size = 0;
    };
    [[nodiscard]] bool Has(uint64_t at, uint64_t bytes, const Range& in) const {
        return at >= in.at && at + bytes <= in.at + in.size;
    }
    [[nodiscard]] uint32_t U16(uint64_t at) const { return uint32_t(data_[at]) << 8 | data_[at + 1]; }
    [[nodiscard]] uint32_t U32(uint64_t at) const { return U16(at) << 16 | U16(at + 2); }
    [[nodiscard]] bool Find(const char* tag, Range& out) const;
    bool CmapSubtable(uint64_t at, std::string& why) const;
    bool Kern(const Range& kern, std::string& why) const;
    bool Gpos(std::string& why) const;
    /// Whether every coverage index of the coverage table at `at` is below `limit`.
    [[nodiscard]] bool Coverage(uint64_t at, uint32_t limit) const;
    [[nodiscard]] bool ClassDef(uint64_t at) const;
    bool Glyph(int index, int depth, std::string& why);
    /// The contours, flags and coordinates of the simple glyph `index` within `g`, and its reach.
    bool SimpleGlyph(int index, const Range& g, int contours);
    /// Each part of the composite glyph `index` within `g` (checked first, one level deeper) and the
    /// reach of the glyph they make; `why` as Glyph says it.
    bool CompositeGlyph(int index, const Range& g, int depth, std::string& why);
    /// The header and the table directory, every table inside the file, and the tables the reader needs.
    bool Directory(int& fontStart, std::string& why);
    /// The head, maxp and hmtx tables: the outline's largest box, the glyph count, the metrics' size.
    bool Metrics(std::string& why);
    /// The loca table: one offset a glyph and one more, in order and inside the glyph table.
    bool Locations(std::string& why);
    /// The cmap table: a Unicode subtable, each of those the reader may pick whole.
    bool CharacterMap(std::string& why);
    [[nodiscard]] bool GlyphRange(int index, Range& out) const;

    const unsigned char* data_;
    size_t size_;
    uint64_t dir_ = 0;
    uint32_t tables_ = 0;
    Range cmap_, head_, hhea_, hmtx_, maxp_, loca_, glyf_, gpos_;
    int64_t largestBox_ = 0;  ///< the widest and tallest an outline may be, in font units
    int numGlyphs_ = 0;
    bool longLoca_ = false;
    std::vector<uint8_t> checked_;                  ///< per glyph: 0 not yet, 1 good, 2 being checked
    std::vector<uint8_t> pointFlags_;               ///< the flags of the outline being checked, one per point
    std::vector<std::pair<double, double>> reach_;  ///< per checked glyph: the largest |x| and |y| of its points
};

}  // namespace frontend
