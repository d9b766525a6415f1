// The packing, in order: a format byte; the header (version, seed, level, dt, games, screen, in the
// second and third formats the scenes and the progress it was played after, in the third the day of a
// daily race, finish, the rival's own link when the
// run raced a ghost);
// the number of commands; each command as a head byte (kind, how its time is written, whether its
// point is one already written), its time as the number of frames of dt after the previous command's
// (or the exact double when the clock did not get there by whole frames, or only past the frames a
// link counts), then its point (or the distance back to the same point: a finger goes over the same
// dots again and again) or text; last, a CRC-32 of all the bytes before.
// A point is written as the shortest of: a difference in quarter pixels from the last such point,
// a difference of the float's bits from the last point of that axis, or the exact double. A height
// is packed as the engine's bottom-up value (the float the game received) and flipped back exactly.
// The bytes are then written in base64url without padding.
#include "app/GhostLink.h"

#include "engine/core/text_file.h"
#include "game/core/Days.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace app {
namespace {

/// The first format names no scenes or progress: a record with none of them is still packed in it, so
/// its link is the one earlier games made of it.
constexpr uint8_t kFirstFormat = 1, kFormat = 2;
/// The third adds the day of a daily race's run after the progress; only such a run is packed in it.
constexpr uint8_t kDayFormat = 3;
/// The frames of dt that a link's times count, all its commands together, at most (four and a half
/// hours at the shortest frame): no race is near this, and a link that counts more is not one of ours.
/// A record whose times would count more has the rest of them written as exact doubles.
constexpr uint64_t kMostLinkFrames = 1 << 24;
constexpr const char* kDamaged =
    "This challenge link is damaged: it was cut short or changed on the way. Ask your friend to send it again.";

enum class Kind : uint8_t { Down, Move, Up, Key, Screen };
/// Flags of a command's head byte beside its kind.
constexpr uint8_t kRawTime = 8;  ///< the time is the exact double, not a count of frames
constexpr uint8_t kRepeat = 16;  ///< the point is one written before, counted back from the last new one
enum Coord : uint8_t { kQuarter, kFloatBits, kDouble, kExactY };

uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char b : bytes) {
        crc ^= b;
        for (int i = 0; i < 8; ++i) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

uint64_t ZigZag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
int64_t UnZigZag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

class Writer {
public:
    void Byte(uint8_t b) { out.push_back(static_cast<char>(b)); }
    void Varint(uint64_t v) {
        for (; v >= 0x80; v >>= 7) Byte(static_cast<uint8_t>(v | 0x80));
        Byte(static_cast<uint8_t>(v));
    }
    void Double(double d) { Fixed(std::bit_cast<uint64_t>(d), 8); }
    void Text(const std::string& s) {
        Varint(s.size());
        out += s;
    }
    void Fixed(uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) Byte(static_cast<uint8_t>(v >> (8 * i)));
    }
    std::string out;
};

/// Reading past the end or a value out of range: the link is damaged.
struct Damaged {};

class Reader {
public:
    explicit Reader(const std::string& in) : in_(in) {}
    uint8_t Byte() {
        if (at_ >= in_.size()) throw Damaged{};
        return static_cast<uint8_t>(in_[at_++]);
    }
    uint64_t Varint() {
        uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const uint8_t b = Byte();
            v |= static_cast<uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return v;
        }
        throw Damaged{};
    }
    uint64_t Fixed(int bytes) {
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(Byte()) << (8 * i);
        return v;
    }
    double Double() { return std::bit_cast<double>(Fixed(8)); }
    /// A count or a size of the game, which an int holds.
    int Int() {
        const uint64_t v = Varint();
        if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) throw Damaged{};
        return static_cast<int>(v);
    }
    std::string Text() {
        const uint64_t n = Varint();
        if (n > in_.size() - at_) throw Damaged{};
        std::string s = in_.substr(at_, n);
        at_ += n;
        return s;
    }
    [[nodiscard]] bool AtEnd() const { return at_ == in_.size(); }

private:
    const std::string& in_;
    size_t at_ = 0;
};

/// The last point written on each axis, as both coders see it.
struct Axis {
    int64_t quarters = 0;
    uint32_t floatBits = 0;
};

/// The shortest exact form of `v` after `axis`'s last one; only the form written moves its own state.
std::string PackCoordinate(double v, Axis& axis) {
    Writer quarter, floatBits, exact;
    const double q = v * 4;
    const bool quarters = std::isfinite(v) && q == std::floor(q) && std::fabs(q) < 1e15;
    const bool isFloat = static_cast<double>(static_cast<float>(v)) == v;
    const int64_t nextQuarters = quarters ? static_cast<int64_t>(q) : 0;
    const uint32_t nextBits = isFloat ? std::bit_cast<uint32_t>(static_cast<float>(v)) : 0;
    if (quarters) quarter.Varint(ZigZag(nextQuarters - axis.quarters) << 2 | kQuarter);
    if (isFloat)
        floatBits.Varint(ZigZag(static_cast<int64_t>(nextBits) - static_cast<int64_t>(axis.floatBits)) << 2 |
                         kFloatBits);
    if (quarters && (!isFloat || quarter.out.size() <= floatBits.out.size())) {
        axis.quarters = nextQuarters;
        return quarter.out;
    }
    if (isFloat) {
        axis.floatBits = nextBits;
        return floatBits.out;
    }
    exact.Byte(kDouble);
    exact.Double(v);
    return exact.out;
}

double UnpackCoordinate(Reader& r, Axis& axis, bool& exactY) {
    const uint64_t head = r.Varint();
    exactY = false;
    switch (head & 3) {
        case kQuarter: axis.quarters += UnZigZag(head >> 2); return static_cast<double>(axis.quarters) / 4;
        case kFloatBits:
            axis.floatBits = static_cast<uint32_t>(static_cast<int64_t>(axis.floatBits) + UnZigZag(head >> 2));
            return std::bit_cast<float>(axis.floatBits);
        default:
            if (head >> 2) throw Damaged{};
            exactY = (head & 3) == kExactY;
            return r.Double();
    }
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string Base64Url(const std::string& bytes) {
    std::string out;
    uint32_t acc = 0;
    int bits = 0;
    for (const unsigned char b : bytes) {
        acc = (acc << 8) | b;
        bits += 8;
        while (bits >= 6) out += kAlphabet[(acc >> (bits -= 6)) & 63];
    }
    if (bits) out += kAlphabet[(acc << (6 - bits)) & 63];
    return out;
}

std::optional<std::string> FromBase64Url(const std::string& text) {
    std::array<int, 256> value;
    value.fill(-1);
    for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(kAlphabet[i])] = i;
    std::string out;
    uint32_t acc = 0;
    int bits = 0;
    for (const unsigned char c : text) {
        if (value[c] < 0) return std::nullopt;
        acc = (acc << 6) | static_cast<uint32_t>(value[c]);
        bits += 6;
        if (bits >= 8) out += static_cast<char>((acc >> (bits -= 8)) & 0xFF);
    }
    // What is left over must be the zero padding of the last character, and never a whole one.
    if (bits >= 6 || (acc & ((1u << bits) - 1))) return std::nullopt;
    return out;
}

/// The frames of `dt` from `from` that land exactly on `to`, if whole frames do, counted by adding dt
/// as the reader does; each frame counted is taken off `budget`, and none is counted past it.
std::optional<uint64_t> FramesBetween(double from, double to, double dt, uint64_t& budget) {
    double t = from;
    for (uint64_t n = 0;; ++n, t += dt) {
        if (t == to) return n;
        if (!(t < to) || budget == 0) return std::nullopt;
        --budget;
    }
}

}  // namespace

std::string MakeGhostLink(const Script& record) {
    const RecordedGame game = record.recorded.value_or(RecordedGame{});
    Writer w;
    const uint8_t format = game.day ? kDayFormat : game.scenes || game.progress ? kFormat : kFirstFormat;
    w.Byte(format);
    w.Text(game.version);
    w.Varint(game.seed);
    w.Varint(static_cast<uint64_t>(game.level));
    w.Double(game.dt);
    w.Varint(static_cast<uint64_t>(game.games));
    w.Varint(static_cast<uint64_t>(game.screenWidth));
    w.Varint(static_cast<uint64_t>(game.screenHeight));
    if (format != kFirstFormat) {
        w.Varint(static_cast<uint64_t>(game.scenes));
        w.Varint(static_cast<uint64_t>(game.progress));
    }
    if (format == kDayFormat) w.Varint(static_cast<uint64_t>(*game.day));
    w.Byte(game.finish ? 1 : 0);
    if (game.finish) w.Double(*game.finish);
    w.Text(game.ghost);
    w.Varint(record.commands.size());
    double clock = 0;
    uint64_t frameBudget = kMostLinkFrames;
    double height = game.screenHeight;
    Axis ax, ay;
    std::vector<std::pair<double, double>> points;  ///< every point so far, first seen first
    for (const ScriptCommand& c : record.commands) {
        using K = ScriptCommand::Kind;
        const Kind kind = c.kind == K::Down   ? Kind::Down
                          : c.kind == K::Move ? Kind::Move
                          : c.kind == K::Up   ? Kind::Up
                          : c.kind == K::Key  ? Kind::Key
                                              : Kind::Screen;
        const auto frames = FramesBetween(clock, c.at, game.dt, frameBudget);
        const bool isPoint = kind == Kind::Down || kind == Kind::Move || kind == Kind::Up;
        const auto seen = isPoint ? std::find(points.begin(), points.end(), std::pair{c.x, c.y}) : points.end();
        const bool repeat = seen != points.end();
        w.Byte(static_cast<uint8_t>(static_cast<uint8_t>(kind) | (frames ? 0 : kRawTime) | (repeat ? kRepeat : 0)));
        if (frames)
            w.Varint(*frames);
        else
            w.Double(c.at);
        clock = c.at;
        switch (kind) {
            case Kind::Key: w.Text(c.text); break;
            case Kind::Screen:
                w.Varint(static_cast<uint64_t>(c.x));
                w.Varint(static_cast<uint64_t>(c.y));
                height = c.y;
                break;
            default: {
                if (repeat) {
                    w.Varint(static_cast<uint64_t>(points.end() - seen - 1));
                    break;
                }
                points.emplace_back(c.x, c.y);
                w.out += PackCoordinate(c.x, ax);
                // The height as the game received it, when it flips back to the very value written.
                const double up = height - c.y;
                if (height - up == c.y) {
                    w.out += PackCoordinate(up, ay);
                } else {
                    w.Byte(kExactY);
                    w.Double(c.y);
                }
            }
        }
    }
    w.Fixed(Crc32(w.out), 4);
    return Base64Url(w.out);
}

Result<Script> ParseGhostRecord(const std::string& text, const std::string& file) {
    auto script = ParseScript(text, file);
    if (!script) return script;
    if (!script->recorded)
        return Failure{file + " is not a record: its header line (\"record version ...\") is missing"};
    if (script->recorded->level < 1 && !script->recorded->day)
        return Failure{
            file +
            " is the record of a game begun in the loader scene; a rival is the record of a game begun with --level N"};
    return script;
}

Result<std::string> GhostLinkOfFile(const std::string& file) {
    constexpr size_t kMaxRecordBytes = 16 << 20;
    std::string error;
    const auto text = engine::ReadTextFile(file, kMaxRecordBytes, error);
    if (!text) return Failure{file + ": " + error};
    const auto record = ParseGhostRecord(*text, file);
    if (!record) return record.failure();
    // A link gives back the record as the game writes it; an edited file would come back otherwise.
    if (RecordText(*record) != *text)
        return Failure{file + " is not a record as the game writes it (it was edited, or written by hand)"};
    std::string link = MakeGhostLink(*record);
    if (link.size() > kLongestGhostLink) return Failure{file + " is a run too long to be sent as a link"};
    return link;
}

namespace {

/// The body of a link's payload (the part after '#' and the key), when it decodes and its checksum
/// holds; none otherwise.
std::optional<std::string> LinkBody(const std::string& link) {
    std::string text = link;
    if (const auto hash = text.find('#'); hash != std::string::npos) text.erase(0, hash + 1);
    if (text.rfind(kGhostLinkKey, 0) == 0) text.erase(0, std::strlen(kGhostLinkKey));
    const auto bytes = text.size() <= kLongestGhostLink ? FromBase64Url(text) : std::nullopt;
    if (!bytes || bytes->size() < 5 ||
        Crc32(bytes->substr(0, bytes->size() - 4)) != Reader(bytes->substr(bytes->size() - 4)).Fixed(4))
        return std::nullopt;
    return bytes->substr(0, bytes->size() - 4);
}

/// Reads the game a record names in `format`, after its version (which the caller has read and checked).
void ReadGame(Reader& r, uint8_t format, RecordedGame& game) {
    game.seed = r.Varint();
    game.level = r.Int();
    game.dt = r.Double();
    game.games = r.Int();
    game.screenWidth = r.Int();
    game.screenHeight = r.Int();
    if (format != kFirstFormat) {
        game.scenes = r.Int();
        game.progress = r.Int();
    }
    if (format == kDayFormat) {
        // Bounded before it is counted into a date; the record's reader then checks the date itself.
        static const int64_t kLastDay = *game::DayNumber("9999-12-31");
        const uint64_t day = r.Varint();
        if (day > static_cast<uint64_t>(kLastDay)) throw Damaged{};
        game.day = static_cast<int64_t>(day);
    }
    if (r.Byte()) game.finish = r.Double();
    game.ghost = r.Text();
}

/// Reads a record's commands one after the other: each time counts from the one before, a point from
/// the axis it is packed on, and a repeated point from those read so far. Throws Damaged.
class CommandReader {
public:
    explicit CommandReader(const RecordedGame& game) : game_(game), height_(game.screenHeight) {}

    ScriptCommand Next(Reader& r) {
        const uint8_t head = r.Byte();
        if ((head & 7) > static_cast<uint8_t>(Kind::Screen) || (head & ~(7 | kRawTime | kRepeat))) throw Damaged{};
        const Kind kind = static_cast<Kind>(head & 7);
        ScriptCommand c;
        if (head & kRawTime) {
            c.at = r.Double();
        } else {
            uint64_t frames = r.Varint();
            if (frames > frameBudget_) throw Damaged{};
            frameBudget_ -= frames;
            c.at = clock_;
            for (; frames > 0; --frames) c.at += game_.dt;
        }
        clock_ = c.at;
        using K = ScriptCommand::Kind;
        switch (kind) {
            case Kind::Key:
                c.kind = K::Key;
                c.text = r.Text();
                break;
            case Kind::Screen:
                c.kind = K::Screen;
                c.x = static_cast<double>(r.Varint());
                c.y = static_cast<double>(r.Varint());
                height_ = c.y;
                break;
            default:
                c.kind = kind == Kind::Down ? K::Down : kind == Kind::Move ? K::Move : K::Up;
                ReadPoint(r, head, c);
        }
        return c;
    }

private:
    void ReadPoint(Reader& r, uint8_t head, ScriptCommand& c) {
        if (head & kRepeat) {
            const uint64_t back = r.Varint();
            if (back >= points_.size()) throw Damaged{};
            std::tie(c.x, c.y) = points_[points_.size() - 1 - back];
            return;
        }
        bool exact = false;
        c.x = UnpackCoordinate(r, ax_, exact);
        if (exact) throw Damaged{};
        const double y = UnpackCoordinate(r, ay_, exact);
        c.y = exact ? y : height_ - y;
        points_.emplace_back(c.x, c.y);
    }

    const RecordedGame& game_;
    double clock_ = 0;
    uint64_t frameBudget_ = kMostLinkFrames;  ///< the frames the link may still count
    double height_;
    Axis ax_, ay_;
    std::vector<std::pair<double, double>> points_;
};

}  // namespace

Result<std::string> ReadGhostLink(const std::string& link, const std::string& version) {
    const std::optional<std::string> body = LinkBody(link);
    if (!body) return Failure{kDamaged};
    // The decoder gives up on a damaged byte by throwing Damaged, caught below: every read is checked.
    try {
        Reader r(*body);
        const uint8_t format = r.Byte();
        Script script;
        RecordedGame game;
        game.version = r.Text();
        // A run of an earlier version is raced here, where its format is one this game reads.
        if (!RaceableVersion(game.version, version))
            return Failure{"This challenge link was made with version " + game.version +
                           " of the game, and this is version " + version + ": its run cannot be raced here."};
        if (format != kFirstFormat && format != kFormat && format != kDayFormat) throw Damaged{};
        ReadGame(r, format, game);
        script.recorded = game;
        const uint64_t count = r.Varint();
        if (count > body->size()) throw Damaged{};
        CommandReader commands(game);
        for (uint64_t i = 0; i < count; ++i) script.commands.push_back(commands.Next(r));
        if (!r.AtEnd()) throw Damaged{};
        std::string text = RecordText(script);
        // What the text says must parse as a record again (an edit that kept the checksum cannot pass).
        if (!ParseGhostRecord(text, "the link")) return Failure{kDamaged};
        return text;
    } catch (const Damaged&) {
        return Failure{kDamaged};
    }
}

}  // namespace app
