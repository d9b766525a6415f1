// The baked atlas as one binary file (the build's and the user cache's alike): a header (version, key, sizes), the font
// metrics, the glyph table, the kerning table and the texels. It is read back only when every size matches and the file
// ends where the texels end; anything else is baked again. It is written under a name of its own and renamed, so a
// reader never sees half a file.
#include "frontend/text/GlyphCache.h"

#include "engine/core/executable.h"
#include "engine/core/text_file.h"
#include "engine/store/progress_store.h"
#include "frontend/text/TextAtlas.h"

#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <type_traits>

namespace frontend {

namespace {

constexpr char kMagic[4] = {'S', 'R', 'G', 'A'};

struct Header {
    char magic[4];
    uint32_t version;
    uint64_t key;
    uint32_t glyphSize, glyphCount, kerningCount;
    int32_t width, height, fallback;
    float ascent, descent, lineGap, capHeight;
};
static_assert(std::is_trivially_copyable_v<Header>);

/// An atlas of the largest sizes the header allows is far smaller than this; a larger file is none.
constexpr size_t kMaxFileBytes = 64u << 20;

/// Takes `count` values off the front of `bytes` into `out`; false when fewer are left.
template <class T>
bool ReadPod(std::string_view& bytes, T* out, size_t count = 1) {
    const size_t size = sizeof(T) * count;
    if (bytes.size() < size) return false;
    std::memcpy(out, bytes.data(), size);
    bytes.remove_prefix(size);
    return true;
}

template <class T>
void WritePod(std::string& out, const T* data, size_t count = 1) {
    out.append(reinterpret_cast<const char*>(data), sizeof(T) * count);
}

}  // namespace

uint64_t BakeKey(const std::vector<unsigned char>& fontBytes) {
    // FNV-1a over the bytes, then the version and the baking constants.
    uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    for (const unsigned char b : fontBytes) mix(b);
    mix(kGlyphBakeVersion);
    mix(uint64_t(TextAtlas::kBakeEm));
    mix(uint64_t(TextAtlas::kPaddingPx));
    mix(uint64_t(TextAtlas::kEdge * 1000));
    return h;
}

std::string GlyphCachePath(uint64_t key) {
    char name[40];
    std::snprintf(name, sizeof name, "/glyphs-%016llx.bin", static_cast<unsigned long long>(key));
    return engine::DefaultCacheDir("spellrace") + name;
}

std::string ShippedGlyphAtlasPath() {
    const std::filesystem::path exeDir = engine::ExecutableDir();
    if (exeDir.empty()) return {};
    std::error_code ec;
    for (const std::filesystem::path& dir : {exeDir, exeDir / SPELLRACE_INSTALLED_CONTENT})
        if (const auto path = (dir / kShippedGlyphAtlasName).lexically_normal();
            std::filesystem::is_regular_file(path, ec))
            return path.string();
    return {};
}

bool TextAtlas::ReadAtlasFile(const std::string& path, uint64_t key) {
    std::string error;
    const auto file = engine::ReadTextFile(path, kMaxFileBytes, error);
    if (!file) return false;
    std::string_view in = *file;
    Header h{};
    if (!ReadPod(in, &h) || std::char_traits<char>::compare(h.magic, kMagic, 4) != 0 ||
        h.version != kGlyphBakeVersion || h.key != key || h.glyphSize != sizeof(Glyph) || h.width <= 0 ||
        h.height <= 0 || h.width > 1 << 14 || h.height > 1 << 14 || h.glyphCount == 0 || h.glyphCount > 1 << 16 ||
        h.kerningCount > 1 << 16 || h.fallback < 0 || uint32_t(h.fallback) >= h.glyphCount)
        return false;
    std::vector<Glyph> glyphs(h.glyphCount);
    std::vector<float> kerning(h.kerningCount);
    std::vector<uint8_t> pixels(size_t(h.width) * size_t(h.height));
    if (!ReadPod(in, glyphs.data(), glyphs.size()) || !ReadPod(in, kerning.data(), kerning.size()) ||
        !ReadPod(in, pixels.data(), pixels.size()) || !in.empty())
        return false;
    key_ = key;
    glyphs_ = std::move(glyphs);
    kerning_ = std::move(kerning);
    pixels_ = std::move(pixels);
    width_ = h.width;
    height_ = h.height;
    fallback_ = h.fallback;
    ascent_ = h.ascent;
    descent_ = h.descent;
    lineGap_ = h.lineGap;
    capHeight_ = h.capHeight;
    return true;
}

bool TextAtlas::Save(const std::string& path) const {
    std::error_code ec;
    if (const auto dir = std::filesystem::path(path).parent_path(); !dir.empty())
        std::filesystem::create_directories(dir, ec);
    const std::string temp = path + ".tmp-" + std::to_string(getpid());
    {
        std::string out;
        Header h{};
        std::char_traits<char>::copy(h.magic, kMagic, 4);
        h.version = kGlyphBakeVersion;
        h.key = key_;
        h.glyphSize = sizeof(Glyph);
        h.glyphCount = uint32_t(glyphs_.size());
        h.kerningCount = uint32_t(kerning_.size());
        h.width = width_;
        h.height = height_;
        h.fallback = fallback_;
        h.ascent = ascent_;
        h.descent = descent_;
        h.lineGap = lineGap_;
        h.capHeight = capHeight_;
        WritePod(out, &h);
        WritePod(out, glyphs_.data(), glyphs_.size());
        WritePod(out, kerning_.data(), kerning_.size());
        WritePod(out, pixels_.data(), pixels_.size());
        std::string error;
        if (!engine::WriteWholeFile(temp, out, error)) {
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (!ec) return true;
    std::filesystem::remove(temp, ec);
    return false;
}

}  // namespace frontend
