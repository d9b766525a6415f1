// Each check follows what the reader does with the part it checks: which cmap subtables it picks,
// how far its binary searches can reach, which GPOS lookups it walks. A part the reader never reads
// is not looked at; a part it reads must lie inside its table, and every table inside the file.
#include "frontend/text/TrueTypeCheck.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace frontend {

namespace {

constexpr int kDeepestComposite = 8;  ///< glyphs made of glyphs made of glyphs…: no font needs more
/// An outline wider or taller than this many ems is no letter; baking it would take an enormous bitmap.
constexpr int64_t kLargestBoxEms = 8;

/// The sfnt versions of TrueType outlines.
bool IsTrueType(const unsigned char* tag) {
    return std::memcmp(tag, "\0\1\0\0", 4) == 0 || std::memcmp(tag, "true", 4) == 0;
}

}  // namespace

bool TrueTypeCheck::Find(const char* tag, Range& out) const {
    // The reader takes the first table of a tag.
    for (uint32_t i = 0; i < tables_; ++i) {
        const uint64_t entry = dir_ + 16 * uint64_t(i);
        if (std::memcmp(data_ + entry, tag, 4) == 0) {
            out = {U32(entry + 8), U32(entry + 12)};
            return true;
        }
    }
    return false;
}

bool TrueTypeCheck::Tables(int& fontStart, std::string& why) {
    if (!Directory(fontStart, why) || !Metrics(why) || !Locations(why) || !CharacterMap(why)) return false;
    checked_.assign(size_t(numGlyphs_), 0);
    reach_.assign(size_t(numGlyphs_), {0.0, 0.0});
    Range kern;
    return (!Find("kern", kern) || Kern(kern, why)) && (!Find("GPOS", gpos_) || Gpos(why));
}

bool TrueTypeCheck::Directory(int& fontStart, std::string& why) {
    const Range file{0, size_};
    if (size_ < 12 || size_ > kLargestFontBytes) return why = "its size", false;
    uint64_t start = 0;
    if (std::memcmp(data_, "ttcf", 4) == 0) {
        if (!Has(0, 16, file) || U32(8) < 1) return why = "its collection header", false;
        start = U32(12);
    }
    if (!Has(start, 12, file) || !IsTrueType(data_ + start)) return why = "its header", false;
    fontStart = static_cast<int>(start);
    tables_ = U16(start + 4);
    dir_ = start + 12;
    if (!Has(dir_, 16 * uint64_t(tables_), file)) return why = "its table directory", false;
    for (uint32_t i = 0; i < tables_; ++i)
        if (!Has(U32(dir_ + 16 * uint64_t(i) + 8), U32(dir_ + 16 * uint64_t(i) + 12), file))
            return why = "a table past the end of the file", false;
    struct Needed {
        const char* tag;
        Range* range;
        uint64_t least;
    };
    for (const Needed& n :
         {Needed{"cmap", &cmap_, 4}, Needed{"head", &head_, 54}, Needed{"hhea", &hhea_, 36}, Needed{"hmtx", &hmtx_, 0},
          Needed{"maxp", &maxp_, 6}, Needed{"loca", &loca_, 0}, Needed{"glyf", &glyf_, 0}})
        if (!Find(n.tag, *n.range) || n.range->size < n.least)
            return why = std::string("its ") + n.tag + " table", false;
    return true;
}

bool TrueTypeCheck::Metrics(std::string& why) {
    const uint32_t locaFormat = U16(head_.at + 50), unitsPerEm = U16(head_.at + 18);
    if (locaFormat > 1 || unitsPerEm < 16 || unitsPerEm > 16384) return why = "its head table", false;
    largestBox_ = kLargestBoxEms * int64_t(unitsPerEm);
    longLoca_ = locaFormat == 1;
    numGlyphs_ = static_cast<int>(U16(maxp_.at + 4));
    if (numGlyphs_ < 1) return why = "its maxp table", false;
    const uint32_t longMetrics = U16(hhea_.at + 34);
    if (longMetrics < 1 || longMetrics > uint32_t(numGlyphs_) ||
        hmtx_.size < 4 * uint64_t(longMetrics) + 2 * uint64_t(uint32_t(numGlyphs_) - longMetrics))
        return why = "its hmtx table", false;
    return true;
}

bool TrueTypeCheck::Locations(std::string& why) {
    const uint64_t entry = longLoca_ ? 4 : 2;
    if (loca_.size < entry * (uint64_t(numGlyphs_) + 1)) return why = "its loca table", false;
    uint64_t previous = 0;
    for (int g = 0; g <= numGlyphs_; ++g) {
        const uint64_t at = loca_.at + entry * uint64_t(g);
        const uint64_t offset = longLoca_ ? U32(at) : 2 * uint64_t(U16(at));
        if (offset < previous || offset > glyf_.size) return why = "its loca table", false;
        previous = offset;
    }
    return true;
}

bool TrueTypeCheck::CharacterMap(std::string& why) {
    const uint32_t subtables = U16(cmap_.at + 2);
    if (!Has(cmap_.at + 4, 8 * uint64_t(subtables), cmap_)) return why = "its cmap table", false;
    bool mapped = false;
    for (uint32_t i = 0; i < subtables; ++i) {
        const uint64_t record = cmap_.at + 4 + 8 * uint64_t(i);
        const uint32_t platform = U16(record), encoding = U16(record + 2);
        // The subtables the reader may pick: Unicode ones, and Windows' BMP and full repertoire.
        if (platform != 0 && !(platform == 3 && (encoding == 1 || encoding == 10))) continue;
        if (!CmapSubtable(cmap_.at + U32(record + 4), why)) return false;
        mapped = true;
    }
    if (!mapped) return why = "its cmap table (no Unicode map)", false;
    return true;
}

bool TrueTypeCheck::CmapSubtable(uint64_t at, std::string& why) const {
    why = "its cmap table";
    if (!Has(at, 4, cmap_)) return false;
    switch (U16(at)) {
        case 0: return Has(at, U16(at + 2), cmap_);
        case 6: return Has(at, 10, cmap_) && Has(at, 10 + 2 * uint64_t(U16(at + 8)), cmap_);
        case 12:
        case 13: return Has(at, 16, cmap_) && Has(at, 16 + 12 * uint64_t(U32(at + 12)), cmap_);
        case 4: {
            if (!Has(at, 14, cmap_)) return false;
            const uint32_t segments = U16(at + 6) >> 1;
            if (segments < 1 || !Has(at, 16 + 8 * uint64_t(segments), cmap_)) return false;
            // The reader's search trusts these three; as the format defines them it stays among the segments.
            uint32_t power = 1, log = 0;
            while (power * 2 <= segments) power *= 2, ++log;
            if (U16(at + 8) != 2 * power || U16(at + 10) != log || U16(at + 12) != 2 * (segments - power)) return false;
            for (uint32_t s = 0; s < segments; ++s) {
                const uint32_t end = U16(at + 14 + 2 * uint64_t(s)), start = U16(at + 16 + 2 * uint64_t(segments + s));
                const uint64_t rangeAt = at + 16 + 6 * uint64_t(segments) + 2 * uint64_t(s);
                const uint32_t rangeOffset = U16(rangeAt);
                if (rangeOffset != 0 && start <= end &&
                    !Has(rangeAt + rangeOffset, 2 * (uint64_t(end - start) + 1), cmap_))
                    return false;
            }
            return true;
        }
        default: return false;  // the reader maps no other format
    }
}

bool TrueTypeCheck::Kern(const Range& kern, std::string& why) const {
    // The reader reads the first subtable's pairs, when its header says it may.
    why = "its kern table";
    if (!Has(kern.at, 4, kern)) return false;
    if (U16(kern.at + 2) < 1) return true;
    if (!Has(kern.at, 18, kern)) return false;
    if (U16(kern.at + 8) != 1) return true;
    return Has(kern.at, 18 + 6 * uint64_t(U16(kern.at + 10)), kern);
}

bool TrueTypeCheck::Coverage(uint64_t at, uint32_t limit) const {
    const Range& gpos = gpos_;
    if (!Has(at, 4, gpos)) return false;
    const uint32_t count = U16(at + 2);
    switch (U16(at)) {
        case 1: return count <= limit && Has(at + 4, 2 * uint64_t(count), gpos);
        case 2:
            if (!Has(at + 4, 6 * uint64_t(count), gpos)) return false;
            for (uint32_t r = 0; r < count; ++r) {
                const uint64_t range = at + 4 + 6 * uint64_t(r);
                const uint32_t first = U16(range), last = U16(range + 2);
                if (first <= last && uint64_t(U16(range + 4)) + (last - first) >= limit) return false;
            }
            return true;
        default: return true;  // the reader finds nothing in it
    }
}

bool TrueTypeCheck::ClassDef(uint64_t at) const {
    if (!Has(at, 2, gpos_)) return false;
    switch (U16(at)) {
        case 1: return Has(at, 6, gpos_) && Has(at + 6, 2 * uint64_t(U16(at + 4)), gpos_);
        case 2: return Has(at, 4, gpos_) && Has(at + 4, 6 * uint64_t(U16(at + 2)), gpos_);
        default: return true;
    }
}

bool TrueTypeCheck::Gpos(std::string& why) const {
    why = "its GPOS table";
    const Range& gpos = gpos_;
    if (!Has(gpos.at, 4, gpos)) return false;
    if (U16(gpos.at) != 1 || U16(gpos.at + 2) != 0) return true;  // the reader reads no other version
    if (!Has(gpos.at, 10, gpos)) return false;
    const uint64_t list = gpos.at + U16(gpos.at + 8);
    if (!Has(list, 2, gpos) || !Has(list + 2, 2 * uint64_t(U16(list)), gpos)) return false;
    for (uint32_t i = 0; i < U16(list); ++i) {
        const uint64_t lookup = list + U16(list + 2 + 2 * uint64_t(i));
        if (!Has(lookup, 6, gpos)) return false;
        if (U16(lookup) != 2) continue;  // only pair adjustments are read
        const uint32_t subtables = U16(lookup + 4);
        if (!Has(lookup + 6, 2 * uint64_t(subtables), gpos)) return false;
        for (uint32_t k = 0; k < subtables; ++k) {
            const uint64_t table = lookup + U16(lookup + 6 + 2 * uint64_t(k));
            if (!Has(table, 8, gpos)) return false;
            const uint32_t format = U16(table);
            const bool read = (format == 1 || format == 2) && U16(table + 4) == 4 && U16(table + 6) == 0;
            if (!read) {
                if (!Coverage(table + U16(table + 2), 0xFFFF + 1)) return false;
                continue;
            }
            if (format == 1) {
                if (!Has(table, 10, gpos)) return false;
                const uint32_t sets = U16(table + 8);
                if (!Has(table + 10, 2 * uint64_t(sets), gpos) || !Coverage(table + U16(table + 2), sets)) return false;
                for (uint32_t s = 0; s < sets; ++s) {
                    const uint64_t set = table + U16(table + 10 + 2 * uint64_t(s));
                    if (!Has(set, 2, gpos) || !Has(set + 2, 4 * uint64_t(U16(set)), gpos)) return false;
                }
            } else {
                if (!Has(table, 16, gpos) || !Coverage(table + U16(table + 2), 0xFFFF + 1) ||
                    !ClassDef(table + U16(table + 8)) || !ClassDef(table + U16(table + 10)) ||
                    !Has(table + 16, 2 * uint64_t(U16(table + 12)) * U16(table + 14), gpos))
                    return false;
            }
        }
    }
    return true;
}

bool TrueTypeCheck::GlyphRange(int index, Range& out) const {
    const uint64_t entry = longLoca_ ? 4 : 2;
    const auto offset = [&](int g) {
        const uint64_t at = loca_.at + entry * uint64_t(g);
        return longLoca_ ? uint64_t(U32(at)) : 2 * uint64_t(U16(at));
    };
    out = {glyf_.at + offset(index), offset(index + 1) - offset(index)};
    return out.size > 0;
}

bool TrueTypeCheck::Glyph(int index, std::string& why) { return Glyph(index, 0, why); }

bool TrueTypeCheck::Glyph(int index, int depth, std::string& why) {
    if (index < 0 || index >= numGlyphs_) return true;  // the reader takes such a glyph as empty
    uint8_t& state = checked_[size_t(index)];
    if (state == 1) return true;
    why = "the outline of glyph " + std::to_string(index);
    if (state == 2 || depth > kDeepestComposite) return false;  // made of itself, or too deep
    Range g;
    if (!GlyphRange(index, g)) return state = 1, true;
    if (g.size < 10) return false;
    // Its box: the reader makes a bitmap of that size, so an inverted or enormous one is refused.
    const auto extent = [&](uint64_t from, uint64_t to) {
        const int64_t size = int64_t(static_cast<int16_t>(U16(to))) - int64_t(static_cast<int16_t>(U16(from)));
        return size >= 0 && size <= largestBox_;
    };
    if (!extent(g.at + 2, g.at + 6) || !extent(g.at + 4, g.at + 8)) return false;
    const int contours = static_cast<int16_t>(U16(g.at));
    state = 2;
    if (contours > 0 && !SimpleGlyph(index, g, contours)) return false;
    if (contours < 0 && !CompositeGlyph(index, g, depth, why)) return false;
    state = 1;
    return true;
}

bool TrueTypeCheck::SimpleGlyph(int index, const Range& g, int contours) {
    const uint64_t ends = g.at + 10;
    if (!Has(ends, 2 * uint64_t(contours) + 2, g)) return false;
    uint32_t last = 0;
    for (int c = 0; c < contours; ++c) {
        const uint32_t end = U16(ends + 2 * uint64_t(c));
        if (c > 0 && end <= last) return false;
        last = end;
    }
    const uint64_t points = uint64_t(last) + 1;
    uint64_t at = ends + 2 * uint64_t(contours) + 2 + U16(ends + 2 * uint64_t(contours));
    // Flags (a repeated one once with its count), then the x and then the y coordinates.
    uint64_t xBytes = 0, yBytes = 0;
    pointFlags_.clear();
    for (uint64_t p = 0; p < points;) {
        if (!Has(at, 1, g)) return false;
        const uint8_t flags = data_[at++];
        uint64_t times = 1;
        if (flags & 8) {
            if (!Has(at, 1, g)) return false;
            times += data_[at++];
        }
        times = std::min(times, points - p);
        xBytes += times * ((flags & 2) ? 1 : (flags & 16) ? 0 : 2);
        yBytes += times * ((flags & 4) ? 1 : (flags & 32) ? 0 : 2);
        pointFlags_.insert(pointFlags_.end(), size_t(times), flags);
        p += times;
    }
    if (!Has(at, xBytes + yBytes, g)) return false;
    // The points as the reader reads them, each coordinate kept in 16 bits, for the reach of the glyph.
    for (int axis = 0; axis < 2; ++axis) {
        const uint8_t oneByte = axis == 0 ? 2 : 4, same = axis == 0 ? 16 : 32;
        int32_t v = 0;
        double& far = axis == 0 ? reach_[size_t(index)].first : reach_[size_t(index)].second;
        for (const uint8_t flags : pointFlags_) {
            if (flags & oneByte) {
                v += (flags & same) ? data_[at] : -int32_t(data_[at]);
                ++at;
            } else if (!(flags & same)) {
                v += static_cast<int16_t>(U16(at));
                at += 2;
            }
            far = std::max(far, std::abs(double(static_cast<int16_t>(v))));
        }
    }
    // A contour that starts off the curve makes the reader look at the point after it: the last
    // point of the glyph cannot be such a start.
    for (int c = 0; c < contours; ++c) {
        const uint64_t start = c == 0 ? 0 : uint64_t(U16(ends + 2 * uint64_t(c - 1))) + 1;
        if (start + 1 >= points && !(pointFlags_[size_t(start)] & 1)) return false;
    }
    return true;
}

bool TrueTypeCheck::CompositeGlyph(int index, const Range& g, int depth, std::string& why) {
    for (uint64_t at = g.at + 10;;) {
        if (!Has(at, 4, g)) return false;
        const uint32_t flags = U16(at), part = U16(at + 2);
        at += 4;
        // The reader knows only offsets (not matched points) and takes the part's index as signed.
        if (!(flags & 2) || part >= uint32_t(numGlyphs_) || part > 0x7FFF) return false;
        const uint64_t args = at;
        at += (flags & 1) ? 4 : 2;
        const uint64_t scales = at;
        at += (flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0;
        if (at > g.at + g.size) return false;
        if (!Glyph(static_cast<int>(part), depth + 1, why)) return false;
        // The reader moves and scales the part's points in floating point and keeps them in 16
        // bits: where that would not fit, the glyph is refused.
        const auto arg = [&](int k) {
            return (flags & 1) ? double(static_cast<int16_t>(U16(args + 2 * uint64_t(k))))
                               : double(static_cast<int8_t>(data_[args + uint64_t(k)]));
        };
        const auto scale = [&](int k) { return double(static_cast<int16_t>(U16(scales + 2 * uint64_t(k)))) / 16384; };
        double a = 1, b = 0, c = 0, d = 1;
        if (flags & 8)
            a = d = scale(0);
        else if (flags & 64)
            a = scale(0), d = scale(1);
        else if (flags & 128)
            a = scale(0), b = scale(1), c = scale(2), d = scale(3);
        const auto [px, py] = reach_[size_t(part)];
        const double x = std::hypot(a, b) * (std::abs(a) * px + std::abs(c) * py + std::abs(arg(0)));
        const double y = std::hypot(c, d) * (std::abs(b) * px + std::abs(d) * py + std::abs(arg(1)));
        if (x > 32767 || y > 32767) return false;
        auto& [rx, ry] = reach_[size_t(index)];
        rx = std::max(rx, x);
        ry = std::max(ry, y);
        if (!(flags & 32)) break;
    }
    return true;
}

}  // namespace frontend
