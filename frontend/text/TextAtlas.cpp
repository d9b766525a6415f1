// Baking: every character the game may show is rendered once as a signed-distance bitmap (stb's
// SDF rasteriser) and packed row by row into one atlas, so text of any size stays sharp and costs
// one textured quad per glyph. Layout works in em units and scales at the end. Every glyph's place
// follows from its outline's box alone, so the atlas may also be laid out at once and each glyph
// rendered when text first asks for it or a few a frame, ending texel for texel as the bake at once.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "frontend/text/TextAtlas.h"

#include "engine/core/text_file.h"
#include "frontend/text/GlyphCache.h"
#include "frontend/text/TrueTypeCheck.h"

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace frontend {

namespace {

constexpr int kAtlasWidth = 1024;
constexpr uint32_t kFirstAscii = 32, kLastAscii = 126;
constexpr int kAsciiCount = int(kLastAscii - kFirstAscii + 1);

}  // namespace

std::vector<uint32_t> TextAtlas::BakedCharacters() {
    std::vector<uint32_t> set;
    for (uint32_t c = kFirstAscii; c <= kLastAscii; ++c) set.push_back(c);
    for (uint32_t c = 0xA1; c <= 0xFF; ++c) set.push_back(c);
    for (uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x2190u,
                       0x2191u, 0x2192u, 0x2193u, 0x25B2u, 0x25BCu, 0x25C6u, 0x25CFu, 0x2605u, 0x2606u,
                       0x2639u, 0x263Au, 0x2665u, 0x2666u, 0x2713u, 0x2714u, 0x2717u, 0x2718u})
        set.push_back(c);
    return set;
}

namespace {

/// The font's glyph the atlas draws for `cp`, or -1 when the font has none (a space without one is
/// drawn as the font's glyph 0). The font's check looks at these very glyphs.
int AtlasGlyph(const stbtt_fontinfo& font, uint32_t cp) {
    int index = stbtt_FindGlyphIndex(&font, int(cp));
    if (index >= font.numGlyphs) index = 0;  // a map to a glyph the font has not
    return index == 0 && cp != ' ' ? -1 : index;
}

bool Exists(const std::string& path) { return !path.empty() && ::access(path.c_str(), R_OK) == 0; }

/// The font file's bytes; false, saying so in `error`, when it cannot be read or is empty.
bool ReadFont(const std::string& path, std::vector<unsigned char>& out, std::string& error) {
    // The fonts a game draws with are a few megabytes at most.
    constexpr size_t kMaxFontBytes = 64u << 20;
    std::string why;
    if (const auto bytes = engine::ReadTextFile(path, kMaxFontBytes, why); bytes && !bytes->empty()) {
        out.assign(bytes->begin(), bytes->end());
        return true;
    }
    error = "cannot read the font file '" + path + "'";
    return false;
}

}  // namespace

std::string FindFontFile(const std::string& preferred) {
    if (Exists(preferred)) return preferred;
    if (const char* env = std::getenv("SPELLRACE_FONT"); env && Exists(env)) return env;
    return DefaultFontFile();
}

std::string DefaultFontFile() {
    for (const char* path :
         {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
          "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf", "/usr/local/share/fonts/DejaVuSans-Bold.ttf"})
        if (Exists(path)) return path;
    return {};
}

TextAtlas::TextAtlas() = default;
TextAtlas::~TextAtlas() = default;

struct TextAtlas::Pending {
    std::vector<unsigned char> file;  ///< the font's bytes, which `font` reads
    stbtt_fontinfo font{};
    float scale = 0;                 ///< font units to atlas texels
    std::vector<Unrendered> glyphs;  ///< one per glyph of the atlas, in its order
    size_t left = 0;                 ///< glyphs still to render
    /// The glyphs (indices of `glyphs`) in the order BakeSome renders them: capitals and digits, which
    /// the game's labels and counters are written in, then the rest in codepoint order.
    std::vector<size_t> order;
    size_t next = 0;     ///< where in `order` BakeSome looks first
    std::string keepAt;  ///< where the whole atlas is kept; empty: nowhere
};

bool TextAtlas::LoadOrDefault(const std::string& fontPath, std::string& error, bool gradual) {
    if (Load(fontPath, error, gradual)) return true;
    const std::string fallback = DefaultFontFile();
    std::string unused;
    if (fallback.empty() || fallback == fontPath || !Load(fallback, unused, gradual)) return false;
    error += "; the game's own font is used instead";
    return true;
}

bool TextAtlas::Load(const std::string& fontPath, std::string& error, bool gradual) {
    std::vector<unsigned char> file;
    if (!ReadFont(fontPath, file, error)) return false;
    const uint64_t key = BakeKey(file);
    const std::string cache = GlyphCachePath(key);
    pending_.reset();
    for (const std::string& path : {ShippedGlyphAtlasPath(), cache})
        if (!path.empty() && ReadAtlasFile(path, key)) return true;
    if (!Bake(fontPath, std::move(file), key, gradual, error)) return false;
    if (pending_)
        pending_->keepAt = cache;  // kept once the last glyph is in
    else
        Save(cache);  // when it cannot be kept, the next start bakes again
    return true;
}

bool TextAtlas::Bake(const std::string& fontPath, std::string& error) {
    std::vector<unsigned char> file;
    if (!ReadFont(fontPath, file, error)) return false;
    const uint64_t key = BakeKey(file);
    return Bake(fontPath, std::move(file), key, false, error);
}

bool TextAtlas::Bake(const std::string& name, const std::vector<unsigned char>& file, std::string& error) {
    return Bake(name, file, BakeKey(file), false, error);
}

bool TextAtlas::Bake(const std::string& fontPath, std::vector<unsigned char> file, uint64_t key, bool gradual,
                     std::string& error) {
    // The reader trusts the file: it is checked first, tables and every outline the atlas will bake.
    auto pending = std::make_unique<Pending>();
    pending->file = std::move(file);
    const std::vector<unsigned char>& bytes = pending->file;
    stbtt_fontinfo& font = pending->font;
    TrueTypeCheck check(bytes.data(), bytes.size());
    int start = 0;
    std::string why;
    bool sound = check.Tables(start, why) && stbtt_InitFont(&font, bytes.data(), start);
    for (uint32_t cp : BakedCharacters()) {
        if (!sound) break;
        if (const int index = AtlasGlyph(font, cp); index >= 0) sound = check.Glyph(index, why);
    }
    if (!sound) {
        error = "'" + fontPath + "' is not a TrueType font" + (why.empty() ? "" : " (" + why + ")");
        return false;
    }
    key_ = key;
    const float unit = stbtt_ScaleForMappingEmToPixels(&font, 1.0f);  // font units to em
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
    ascent_ = float(ascent) * unit;
    descent_ = float(descent) * unit;
    lineGap_ = float(gap) * unit;
    if (int x0, y0, x1, y1; stbtt_GetCodepointBox(&font, 'H', &x0, &y0, &x1, &y1)) capHeight_ = float(y1) * unit;
    pending_ = std::move(pending);
    PlaceGlyphs(unit);
    FinishPlacing();
    ReadKerning(font, unit);
    changedTop_ = changedBottom_ = 0;
    if (pending_->left == 0)
        EndPending();  // a font without one visible glyph
    else if (!gradual)
        BakeSome(int(glyphs_.size()));
    return true;
}

void TextAtlas::PlaceGlyphs(float unit) {
    Pending& p = *pending_;
    const stbtt_fontinfo* font = &p.font;
    p.scale = unit * kBakeEm;
    glyphs_.clear();
    p.glyphs.clear();
    p.left = p.next = 0;
    int penX = 0, penY = 0, rowHeight = 0;
    for (uint32_t cp : BakedCharacters()) {
        const int index = AtlasGlyph(*font, cp);
        if (index < 0) continue;
        Glyph g;
        g.codepoint = cp;
        Unrendered place;
        int advance = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(font, index, &advance, &lsb);
        g.advance = float(advance) * unit;
        // The distance bitmap covers the outline's pixel box and the distance range around it; an
        // empty box has none.
        int ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
        stbtt_GetGlyphBitmapBoxSubpixel(font, index, p.scale, p.scale, 0, 0, &ix0, &iy0, &ix1, &iy1);
        if (ix0 != ix1 && iy0 != iy1) {
            const int w = ix1 - ix0 + 2 * kPaddingPx, h = iy1 - iy0 + 2 * kPaddingPx;
            const int xoff = ix0 - kPaddingPx, yoff = iy0 - kPaddingPx;
            if (penX + w > kAtlasWidth) {
                penX = 0;
                penY += rowHeight + 1;
                rowHeight = 0;
            }
            g.visible = true;
            g.x0 = float(xoff) / kBakeEm;
            g.x1 = float(xoff + w) / kBakeEm;
            g.y1 = float(-yoff) / kBakeEm;
            g.y0 = float(-yoff - h) / kBakeEm;
            // Texture coordinates are filled in once the atlas height is known; keep texels for now.
            g.u0 = float(penX);
            g.v1 = float(penY);
            g.u1 = float(penX + w);
            g.v0 = float(penY + h);
            place = {index, penX, penY, w, h};
            ++p.left;
            penX += w + 1;
            rowHeight = std::max(rowHeight, h);
        }
        if (cp >= kFirstAscii && cp <= kLastAscii) g.kernIndex = int(cp - kFirstAscii);
        glyphs_.push_back(g);
        p.glyphs.push_back(place);
    }
    width_ = kAtlasWidth;
    height_ = (penY + rowHeight + 4) & ~3;
    p.order.resize(glyphs_.size());
    std::iota(p.order.begin(), p.order.end(), size_t(0));
    std::stable_partition(p.order.begin(), p.order.end(), [this](size_t i) {
        const uint32_t cp = glyphs_[i].codepoint;
        return (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9');
    });
}

void TextAtlas::FinishPlacing() {
    pixels_.assign(size_t(width_) * size_t(height_), 0);
    for (Glyph& g : glyphs_) {
        if (!g.visible) continue;
        g.u0 /= float(width_);
        g.u1 /= float(width_);
        g.v0 /= float(height_);
        g.v1 /= float(height_);
    }
    // BakedCharacters comes in codepoint order, so glyphs_ is sorted as Find needs.
    fallback_ = 0;
    for (size_t i = 0; i < glyphs_.size(); ++i)
        if (glyphs_[i].codepoint == '?') fallback_ = int(i);
}

void TextAtlas::Render(size_t index) const {
    Pending& p = *pending_;
    Unrendered& place = p.glyphs[index];
    if (place.fontGlyph < 0) return;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(&p.font, p.scale, place.fontGlyph, kPaddingPx, uint8_t(kEdge * 255),
                                           255.0f * kEdge / kPaddingPx, &w, &h, &xoff, &yoff);
    place.fontGlyph = -1;
    --p.left;
    if (sdf) {
        // A damaged font may draw a bitmap of another size than its box said: only the placed texels
        // are written.
        const int rows = std::min(h, place.h), columns = std::min(w, place.w);
        for (int row = 0; row < rows; ++row)
            std::copy_n(sdf + size_t(row) * size_t(w), columns,
                        pixels_.begin() + ptrdiff_t(size_t(place.y + row) * size_t(width_) + size_t(place.x)));
        stbtt_FreeSDF(sdf, nullptr);
        changedTop_ = changedBottom_ > changedTop_ ? std::min(changedTop_, place.y) : place.y;
        changedBottom_ = std::max(changedBottom_, place.y + rows);
    }
    if (p.left == 0) EndPending();
}

void TextAtlas::EndPending() const {
    if (!pending_->keepAt.empty()) Save(pending_->keepAt);  // when it cannot be kept, the next start bakes again
    pending_.reset();
}

bool TextAtlas::BakeSome(int count) {
    for (; pending_ && count > 0; --count) {
        Pending& p = *pending_;
        while (p.glyphs[p.order[p.next]].fontGlyph < 0) ++p.next;  // one is left while pending_ lives (EndPending)
        Render(p.order[p.next]);
    }
    return pending_ != nullptr;
}

bool TextAtlas::TakeChangedRows(int& top, int& bottom) {
    if (changedBottom_ <= changedTop_) return false;
    top = changedTop_;
    bottom = changedBottom_;
    changedTop_ = changedBottom_ = 0;
    return true;
}

void TextAtlas::ReleasePixels() {
    if (!pending_) std::vector<uint8_t>().swap(pixels_);
}

void TextAtlas::ReadKerning(const stbtt_fontinfo& fontInfo, float unit) {
    const stbtt_fontinfo* font = &fontInfo;
    kerning_.assign(size_t(kAsciiCount) * kAsciiCount, 0);
    for (int a = 0; a < kAsciiCount; ++a)
        for (int c = 0; c < kAsciiCount; ++c)
            kerning_[size_t(a) * kAsciiCount + size_t(c)] =
                float(stbtt_GetCodepointKernAdvance(font, int(kFirstAscii) + a, int(kFirstAscii) + c)) * unit;
}

uint32_t TextAtlas::NextCodepoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    const int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 0;
    if (extra == 0) return '?';  // a stray continuation byte or an invalid lead
    uint32_t cp = lead & (0x3Fu >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (byte(i++) & 0x3Fu);
    }
    return cp;
}

const TextAtlas::Glyph& TextAtlas::Find(uint32_t cp) const {
    auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), cp,
                               [](const Glyph& g, uint32_t c) { return g.codepoint < c; });
    const size_t index = it != glyphs_.end() && it->codepoint == cp ? size_t(it - glyphs_.begin()) : size_t(fallback_);
    if (pending_) Render(index);
    return glyphs_[index];
}

float TextAtlas::Kern(const Glyph& a, const Glyph& b) const {
    if (a.kernIndex < 0 || b.kernIndex < 0) return 0;
    return kerning_[size_t(a.kernIndex) * kAsciiCount + size_t(b.kernIndex)];
}

float TextAtlas::LineWidth(std::string_view text, float em) const {
    if (glyphs_.empty()) return 0;
    float x = 0;
    const Glyph* prev = nullptr;
    for (size_t i = 0; i < text.size();) {
        const Glyph& g = Find(NextCodepoint(text, i));
        if (prev) x += Kern(*prev, g);
        x += g.advance;
        prev = &g;
    }
    return x * em;
}

void TextAtlas::BreakLines(std::string_view text, float em, float width) const {
    lines_.clear();
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        // Greedy word wrap inside the paragraph [start, end).
        size_t lineStart = start;
        while (width > 0 && LineWidth(text.substr(lineStart, end - lineStart), em) > width) {
            size_t cut = std::string_view::npos;
            for (size_t k = lineStart; k < end; ++k)
                if (text[k] == ' ' && LineWidth(text.substr(lineStart, k - lineStart), em) <= width) cut = k;
            if (cut == std::string_view::npos) break;  // one long word: let it overflow
            lines_.emplace_back(lineStart, cut);
            lineStart = cut + 1;
        }
        lines_.emplace_back(lineStart, end);
        start = end + 1;
    }
}

void TextAtlas::Layout(std::string_view text, float em, engine::TextAlign align, float left, float bottom, float width,
                       float height, std::vector<GlyphQuad>& out) const {
    if (glyphs_.empty() || text.empty() || em <= 0) return;
    BreakLines(text, em, width);
    const float pitch = (ascent_ - descent_ + lineGap_) * em;
    const float cap = capHeight_ * em;
    const float block = cap + pitch * float(lines_.size() - 1);
    float baseline = bottom + height * 0.5f + block * 0.5f - cap;
    for (const auto& [begin, end] : lines_) {
        const std::string_view line = text.substr(begin, end - begin);
        const float lw = LineWidth(line, em);
        float x = align == engine::TextAlign::Left    ? left
                  : align == engine::TextAlign::Right ? left + width - lw
                                                      : left + (width - lw) * 0.5f;
        const Glyph* prev = nullptr;
        for (size_t i = 0; i < line.size();) {
            const Glyph& g = Find(NextCodepoint(line, i));
            if (prev) x += Kern(*prev, g) * em;
            if (g.visible)
                out.push_back(
                    {x + g.x0 * em, baseline + g.y0 * em, x + g.x1 * em, baseline + g.y1 * em, g.u0, g.v0, g.u1, g.v1});
            x += g.advance * em;
            prev = &g;
        }
        baseline -= pitch;
    }
}

}  // namespace frontend
