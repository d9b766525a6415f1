// Level files are strict: every field has a type, unknown fields are errors (a misspelt field would
// otherwise be silently ignored), and every message says file, field path and what is wrong.
#include "game/level/LevelData.h"

#include "game/core/RunnerReach.h"
#include "game/level/CameraData.h"

#include "engine/core/text_file.h"
#include "engine/scene/runtime.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace game {

using nlohmann::json;

namespace {

/// A level file is a few kilobytes; anything this large is not one.
constexpr size_t kMaxLevelBytes = 1 << 20;
/// Beyond any track a level file can hold (its positions are below 1e6, its lists a few hundred long).
constexpr int kMaxStarMargin = 1000000, kMaxStarDiamonds = 100000;

/// Parses `text` (discarded when it is not JSON) and finds the path of the first field that appears
/// twice in one object ("player.speed"), which the JSON reader alone would silently keep the last of.
/// Slow: it watches every token. Only a file that has a field twice needs it (see ParseJson).
json ParseWatchingFields(const std::string& text, std::optional<std::string>& twice) {
    struct Frame {
        bool array = false;
        size_t index = 0;  ///< of the element being read, in an array
        std::set<std::string> keys;
        std::string key;  ///< of the field being read, in an object
    };
    std::vector<Frame> stack;
    const auto path = [&](const std::string& last) {
        std::string p;
        for (size_t i = 0; i + 1 < stack.size(); ++i)
            p = stack[i].array ? p + "[" + std::to_string(stack[i].index) + "]"
                               : (p.empty() ? stack[i].key : p + "." + stack[i].key);
        return p.empty() ? last : p + "." + last;
    };
    const auto elementDone = [&] {
        if (!stack.empty() && stack.back().array) ++stack.back().index;
    };
    json::parser_callback_t watch = [&](int, json::parse_event_t event, json& parsed) {
        using E = json::parse_event_t;
        switch (event) {
            case E::object_start: stack.emplace_back(); break;
            case E::array_start:
                stack.emplace_back();
                stack.back().array = true;
                break;
            case E::object_end:
            case E::array_end:
                stack.pop_back();
                elementDone();
                break;
            case E::key: {
                Frame& f = stack.back();
                f.key = parsed.get<std::string>();
                if (!f.keys.insert(f.key).second && !twice) twice = path(f.key);
                break;
            }
            case E::value: elementDone(); break;
        }
        return true;
    };
    return json::parse(text, watch, false);
}

/// How many object fields the JSON text spells out: every string followed by a colon.
size_t FieldsWritten(const std::string& text) {
    size_t fields = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '"') continue;
        for (++i; i < text.size() && text[i] != '"'; ++i)
            if (text[i] == '\\') ++i;
        size_t next = i + 1;
        while (next < text.size() &&
               (text[next] == ' ' || text[next] == '\t' || text[next] == '\n' || text[next] == '\r'))
            ++next;
        fields += next < text.size() && text[next] == ':';
    }
    return fields;
}

/// How many fields the objects of a parsed document hold.
size_t FieldsKept(const json& j) {
    // An object adds its own size, then objects and arrays alike add what their children hold;
    // plain values add 0.
    size_t fields = j.is_object() ? j.size() : 0;
    if (j.is_structured())
        for (const json& child : j) fields += FieldsKept(child);
    return fields;
}

/// ParseWatchingFields, fast for the files that have no field twice: a field given twice leaves
/// the document one field short of the text, so only then is the file read again to name it.
json ParseJson(const std::string& text, std::optional<std::string>& twice) {
    json j = json::parse(text, nullptr, false);
    // Broken text goes back at once, since counting needs valid JSON. With "speed" given twice the
    // text has 2 fields and the document 1, so the counts differ. A repeated field that held an
    // object loses that object's fields too, hence a test for any difference.
    if (j.is_discarded() || FieldsKept(j) == FieldsWritten(text)) return j;
    return ParseWatchingFields(text, twice);
}

/// Where a value lies in the file ("player.obstacles[2].z"): a field or an element of the place it
/// hangs from, which outlives it on the stack. Written out only for a message: most files have none.
class Path {
public:
    Path() = default;
    [[nodiscard]] Path Field(std::string_view key) const { return {this, key, 0}; }
    [[nodiscard]] Path Element(size_t index) const { return {this, {}, index}; }
    [[nodiscard]] std::string Text() const {
        if (!parent_) return {};
        std::string up = parent_->Text();
        if (key_.empty()) return up + "[" + std::to_string(index_) + "]";
        return up.empty() ? std::string(key_) : up + "." + std::string(key_);
    }

private:
    Path(const Path* parent, std::string_view key, size_t index) : parent_(parent), key_(key), index_(index) {}
    const Path* parent_ = nullptr;  ///< none: the top level
    std::string_view key_;          ///< empty: an element
    size_t index_ = 0;
};

using Names = std::initializer_list<std::string_view>;

class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    [[noreturn]] void Fail(const Path& path, const std::string& problem) const { Fail(path.Text(), problem); }
    [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
        throw LevelFileError(file_ + ": " + (where.empty() ? std::string("(top level)") : where) + ": " + problem);
    }

    void Object(const json& j, const Path& path, Names allowed, Names required) const {
        if (!j.is_object()) Fail(path, "expected an object");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
                Fail(path.Field(it.key()), "unknown field");
        for (const std::string_view r : required)
            if (!Has(j, r)) Fail(path.Field(r), "missing");
    }

    /// Whether the object `j` has the field (without making a string of its name).
    static bool Has(const json& j, std::string_view key) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() == key) return true;
        return false;
    }

    float Number(const json& j, const Path& path) const {
        if (!j.is_number()) Fail(path, "expected a number");
        const double v = j.get<double>();
        if (!(v > -1e6 && v < 1e6)) Fail(path, "out of range");
        return static_cast<float>(v);
    }

    int Whole(const json& j, const Path& path, int lo, int hi) const {
        if (!j.is_number_integer()) Fail(path, "expected a whole number");
        const auto v = j.get<int64_t>();
        if (v < lo || v > hi) Fail(path, "must be from " + std::to_string(lo) + " to " + std::to_string(hi));
        return static_cast<int>(v);
    }

    std::string String(const json& j, const Path& path) const {
        if (!j.is_string()) Fail(path, "expected a string");
        return j.get<std::string>();
    }

    std::string Letter(const json& j, const Path& path) const {
        std::string s = String(j, path);
        if (CodePoints(s) != 1) Fail(path, "expected exactly one character, got \"" + s + "\"");
        return s;
    }

    engine::Vec3 Point3(const json& j, const Path& path) const {
        if (!j.is_array() || j.size() != 3) Fail(path, "expected [x, y, z]");
        return {Number(j[0], path.Element(0)), Number(j[1], path.Element(1)), Number(j[2], path.Element(2))};
    }

    template <class F>
    void Array(const json& j, const Path& path, F&& each) const {
        if (!j.is_array()) Fail(path, "expected an array");
        for (size_t i = 0; i < j.size(); ++i) each(j[i], path.Element(i));
    }

private:
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). For "é", stored as C3 A9,
    // C3 counts and A9 does not, giving 1.
    static int CodePoints(const std::string& s) {
        int n = 0;
        for (unsigned char c : s)
            if ((c & 0xC0) != 0x80) ++n;
        return n;
    }
    std::string file_;
};

ObstacleData ReadObstacle(const Reader& r, const json& j, const Path& path) {
    r.Object(j, path, {"z", "nbrboxes"}, {"z", "nbrboxes"});
    return {r.Number(j["z"], path.Field("z")), r.Whole(j["nbrboxes"], path.Field("nbrboxes"), 0, 100)};
}

TrackData ReadTrack(const Reader& r, const json& j, const Path& path) {
    r.Object(j, path, {"x", "speed", "obstacles", "diamonds", "finish", "levelEnd"}, {"speed", "finish", "levelEnd"});
    TrackData t;
    if (Reader::Has(j, "x")) t.x = r.Number(j["x"], path.Field("x"));
    const Path speed = path.Field("speed");
    t.speed = r.Number(j["speed"], speed);
    if (t.speed <= 0) r.Fail(speed, "must be above 0");
    // In the longest frame a runner must not move farther than its ray reaches, or it would pass an
    // obstacle or the end wall unseen.
    if (!(t.speed * engine::Runtime::kLongestFrameSeconds < runner::kRayDistance)) {
        char limit[32];
        std::snprintf(limit, sizeof limit, "%g", runner::kRayDistance / engine::Runtime::kLongestFrameSeconds);
        r.Fail(speed, std::string("must be below ") + limit + " (a faster runner passes obstacles unseen)");
    }
    if (Reader::Has(j, "obstacles"))
        r.Array(j["obstacles"], path.Field("obstacles"),
                [&](const json& o, const Path& p) { t.obstacles.push_back(ReadObstacle(r, o, p)); });
    if (Reader::Has(j, "diamonds"))
        r.Array(j["diamonds"], path.Field("diamonds"), [&](const json& d, const Path& p) {
            r.Object(d, p, {"z", "y"}, {"z"});
            DiamondData dd;
            dd.z = r.Number(d["z"], p.Field("z"));
            if (Reader::Has(d, "y")) dd.y = r.Number(d["y"], p.Field("y"));
            t.diamonds.push_back(dd);
        });
    t.finish = r.Number(j["finish"], path.Field("finish"));
    const json& le = j["levelEnd"];
    const Path lp = path.Field("levelEnd");
    r.Object(le, lp, {"obstacles", "bonus", "end"}, {"bonus", "end"});
    if (Reader::Has(le, "obstacles"))
        r.Array(le["obstacles"], lp.Field("obstacles"),
                [&](const json& o, const Path& p) { t.levelEnd.obstacles.push_back(ReadObstacle(r, o, p)); });
    r.Array(le["bonus"], lp.Field("bonus"), [&](const json& b, const Path& p) {
        r.Object(b, p, {"z", "length"}, {"z"});
        BonusData bd;
        bd.z = r.Number(b["z"], p.Field("z"));
        if (Reader::Has(b, "length")) bd.length = r.Number(b["length"], p.Field("length"));
        if (bd.length <= 0) r.Fail(p.Field("length"), "must be above 0");
        t.levelEnd.bonus.push_back(bd);
    });
    const Path end = lp.Field("end");
    t.levelEnd.end = r.Number(le["end"], end);
    if (t.levelEnd.end <= t.finish) r.Fail(end, "must lie beyond the finish line");
    return t;
}

}  // namespace

LevelData ParseLevel(const std::string& text, const std::string& file, int number) {
    const Reader r(file);
    const Path top;
    std::optional<std::string> twice;
    json j = ParseJson(text, twice);
    if (j.is_discarded()) r.Fail(top, "not valid JSON");
    if (twice) r.Fail(*twice, "appears twice");
    r.Object(j, top, {"words", "excluded", "otherWords", "pad", "player", "ai", "ramp", "stars"},
             {"words", "pad", "player", "ai", "ramp"});
    LevelData level;
    level.file = file;
    level.number = number;
    level.words = r.String(j["words"], top.Field("words"));
    if (Reader::Has(j, "excluded")) level.excluded = r.String(j["excluded"], top.Field("excluded"));
    if (Reader::Has(j, "otherWords")) level.otherWords = r.String(j["otherWords"], top.Field("otherWords"));

    const json& pad = j["pad"];
    const Path padPath = top.Field("pad");
    r.Object(pad, padPath, {"letters", "layout"}, {"letters"});
    const Path letters = padPath.Field("letters");
    r.Array(pad["letters"], letters,
            [&](const json& l, const Path& p) { level.pad.letters.push_back(r.Letter(l, p)); });
    if (level.pad.letters.empty() || level.pad.letters.size() > 12) r.Fail(letters, "expected 1 to 12 letters");
    if (Reader::Has(pad, "layout")) {
        const Path layout = padPath.Field("layout");
        r.Array(pad["layout"], layout, [&](const json& p, const Path& path) {
            if (!p.is_array() || p.size() != 2) r.Fail(path, "expected [x, y]");
            const engine::Vec2 v{r.Number(p[0], path.Element(0)), r.Number(p[1], path.Element(1))};
            if (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) r.Fail(path, "must lie within 0..1");
            level.pad.layout.push_back(v);
        });
        if (level.pad.layout.size() != level.pad.letters.size()) r.Fail(layout, "needs one point per letter");
    }

    level.player = ReadTrack(r, j["player"], top.Field("player"));
    level.ai = ReadTrack(r, j["ai"], top.Field("ai"));

    const json& ramp = j["ramp"];
    const Path rampPath = top.Field("ramp");
    r.Object(ramp, rampPath, {"letters", "start"}, {"letters", "start"});
    r.Array(ramp["letters"], rampPath.Field("letters"),
            [&](const json& l, const Path& p) { level.ramp.letters.push_back(r.Letter(l, p)); });
    level.ramp.start = r.Point3(ramp["start"], rampPath.Field("start"));

    level.stars.diamonds = static_cast<int>(level.player.diamonds.size());
    if (Reader::Has(j, "stars")) {
        const json& stars = j["stars"];
        const Path starsPath = top.Field("stars");
        r.Object(stars, starsPath, {"margin", "diamonds"}, {});
        if (Reader::Has(stars, "margin"))
            level.stars.margin = r.Whole(stars["margin"], starsPath.Field("margin"), 1, kMaxStarMargin);
        if (Reader::Has(stars, "diamonds"))
            level.stars.diamonds = r.Whole(stars["diamonds"], starsPath.Field("diamonds"), 0, kMaxStarDiamonds);
    }
    return level;
}

LevelData ReadLevelFile(const std::string& file, int number) {
    std::string error;
    const auto text = engine::ReadTextFile(file, kMaxLevelBytes, error);
    if (!text) throw LevelFileError(file + ": " + error);
    LevelData level = ParseLevel(*text, file, number);
    level.textHash = LevelHash(*text);
    return level;
}

std::string LevelFilePath(const std::string& contentDir, int number) {
    return contentDir + "/levels/Level" + std::to_string(number) + ".json";
}

}  // namespace game
