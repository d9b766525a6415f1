// The game's font: glyphs baked once as a signed-distance atlas, and text laid out from it.
#pragma once

#include "engine/ui/widgets.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct stbtt_fontinfo;

namespace frontend {

/// One glyph placed by a layout: its quad in layout units (y up) and its corner in the atlas.
struct GlyphQuad {
    float x0, y0, x1, y1;  ///< layout units, x0 < x1, y0 < y1
    float u0, v0, u1, v1;  ///< atlas texture coordinates; v0 belongs to y0
};

/// The first font file of the usual places that exists: `preferred` if given, then the
/// SPELLRACE_FONT environment variable, then DejaVu Sans Bold where systems install it. Empty when
/// none is found.
[[nodiscard]] std::string FindFontFile(const std::string& preferred);
/// The game's own font (DejaVu Sans Bold) where systems install it; empty when it is not found.
[[nodiscard]] std::string DefaultFontFile();

class TextAtlas {
public:
    TextAtlas();
    ~TextAtlas();
    TextAtlas(const TextAtlas&) = delete;
    TextAtlas& operator=(const TextAtlas&) = delete;

    static constexpr int kBakeEm = 48;    ///< pixels per em in the atlas
    static constexpr int kPaddingPx = 6;  ///< distance range around each glyph
    static constexpr float kEdge = 0.5f;  ///< the atlas value on a glyph's outline

    /// What the game may write, and so what Load bakes: ASCII, Latin-1 letters and a few symbols for
    /// pictures and arrows. (The web build's font keeps only these, listed in web/glyphs.txt.)
    [[nodiscard]] static std::vector<uint32_t> BakedCharacters();

    /// Loads the atlas of a TrueType file; false (with `error`) when it cannot. The atlas baked when
    /// the game was built (ShippedGlyphAtlasPath) is taken when it was made from these font bytes;
    /// else one kept in the user's cache directory by an earlier start; else the font is baked now
    /// and the atlas kept there, so only the first start with another font bakes.
    /// With `gradual`, a font that must be baked is only laid out now: each glyph is rendered when
    /// text first asks for it, or by BakeSome, and the atlas is kept once the last one is in.
    bool Load(const std::string& fontPath, std::string& error, bool gradual = false);
    /// Load, and when that fails the game's own font (DefaultFontFile) instead: true when either
    /// loaded; `error` says why the font asked for was not taken, even when the default was.
    bool LoadOrDefault(const std::string& fontPath, std::string& error, bool gradual = false);
    /// Bakes the game's characters from a TrueType file, without looking for a baked atlas.
    bool Bake(const std::string& fontPath, std::string& error);
    /// The same from the file's bytes; `name` names the font in `error`.
    bool Bake(const std::string& name, const std::vector<unsigned char>& file, std::string& error);
    /// Writes the atlas file, marked with the key of the font it was made from (BakeKey); false when
    /// it cannot be written. The file appears whole or not at all.
    bool Save(const std::string& path) const;
    [[nodiscard]] bool loaded() const { return !glyphs_.empty(); }
    /// Frees the texels once they are in a texture and no glyph is left to render; layout still works.
    void ReleasePixels();

    /// Renders up to `count` of the glyphs a gradual Load left for later, digits and capitals first;
    /// false once none is left.
    bool BakeSome(int count);
    /// The atlas rows [top, bottom) that changed since the last call; false when none did.
    bool TakeChangedRows(int& top, int& bottom);

    /// The atlas: one byte per texel, distance to the outline (kEdge on it, more inside).
    [[nodiscard]] const std::vector<uint8_t>& pixels() const { return pixels_; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }

    /// Width of one line at `em` units per em (no line breaks considered).
    [[nodiscard]] float LineWidth(std::string_view text, float em) const;

    /// Lays out `text` at `em` units per em in the box [left, left + width] × [bottom, bottom + height]:
    /// lines break at '\n' and, when width > 0, between words that would overflow; each line is
    /// aligned horizontally, the block centred vertically on the capital letters. Appends to `out`.
    void Layout(std::string_view text, float em, engine::TextAlign align, float left, float bottom, float width,
                float height, std::vector<GlyphQuad>& out) const;

    /// Decodes one UTF-8 character at `i` and moves `i` past it; malformed bytes read as '?'.
    [[nodiscard]] static uint32_t NextCodepoint(std::string_view text, size_t& i);

private:
    struct Glyph {
        uint32_t codepoint = 0;
        float advance = 0;                     ///< em units
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  ///< quad around the baseline origin, em units, y up
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        bool visible = false;
        int kernIndex = -1;  ///< row in the kerning table (printable ASCII only)
    };
    /// The glyph of a character ('?' when the font has none), rendered first if it was left for later.
    [[nodiscard]] const Glyph& Find(uint32_t codepoint) const;
    [[nodiscard]] float Kern(const Glyph& a, const Glyph& b) const;
    /// Appends the [begin, end) ranges of the lines of `text` at `em` within `width`.
    void BreakLines(std::string_view text, float em, float width) const;
    /// Bakes the character set from the bytes of the font at `fontPath`, whose BakeKey is `key`;
    /// false, saying so in `error`, when they are not a TrueType font.
    /// With `gradual`, the glyphs are placed but not rendered yet.
    bool Bake(const std::string& fontPath, std::vector<unsigned char> file, uint64_t key, bool gradual,
              std::string& error);
    /// Places every character the font has in the atlas rows, from the size its distance bitmap will
    /// have; `unit` turns font units into ems.
    void PlaceGlyphs(float unit);
    /// Turns the glyphs' texel corners into texture coordinates once the atlas height is known.
    void FinishPlacing();
    /// Renders the glyph at `index` of glyphs_ into its place when it was left for later.
    void Render(size_t index) const;
    /// Ends a gradual bake once no glyph is left to render: keeps the atlas where it was asked to.
    void EndPending() const;
    void ReadKerning(const stbtt_fontinfo& font, float unit);
    /// The atlas file at `path`, when it was made from a font whose bytes hash to `key`.
    bool ReadAtlasFile(const std::string& path, uint64_t key);

    /// Where a glyph's distance bitmap goes, while it is not rendered yet.
    struct Unrendered {
        int fontGlyph = -1;  ///< the font's glyph index; -1 once rendered (or nothing to render)
        int x = 0, y = 0;    ///< top-left texel
        int w = 0, h = 0;    ///< the texels placed for it: a bitmap is never copied beyond them
    };
    /// The font a gradual bake renders from, and what it has left.
    struct Pending;
    mutable std::unique_ptr<Pending> pending_;
    mutable int changedTop_ = 0, changedBottom_ = 0;  ///< rows rendered into since TakeChangedRows

    mutable std::vector<uint8_t> pixels_;
    uint64_t key_ = 0;  ///< BakeKey of the font bytes this atlas was made from
    int width_ = 0, height_ = 0;
    std::vector<Glyph> glyphs_;   ///< sorted by codepoint
    std::vector<float> kerning_;  ///< printable ASCII pairs, em units
    float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0, capHeight_ = 0.7f;
    int fallback_ = 0;                                      ///< index of '?'
    mutable std::vector<std::pair<size_t, size_t>> lines_;  ///< layout scratch, reused
};

}  // namespace frontend
