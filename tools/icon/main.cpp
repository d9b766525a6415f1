// spellrace-icon: draws the game's hand-written SVG icon as a square PNG of any size, so the
// bitmaps installed beside the SVG are always the same picture.
//
// It reads the small part of SVG the icon uses: rectangles (with rounded corners), circles and
// polygons filled with #rrggbb colours, and lines and polylines stroked with round caps and joins,
// painted in file order over a transparent square. Anything else is an error rather than a picture
// that quietly differs from the SVG. Edges are smoothed by sampling each pixel on a 4 × 4 grid.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Point {
    double x = 0, y = 0;
};

struct Colour {
    uint8_t r = 0, g = 0, b = 0;
};

/// One painted shape: a filled area or a round-capped stroke along a path.
struct Shape {
    enum class Kind { Rect, Circle, Polygon, Stroke } kind = Kind::Rect;
    std::vector<Point> points;                 ///< polygon corners or stroke path; a rect's corner, a circle's centre
    double width = 0, height = 0, radius = 0;  ///< rect size and corner radius, circle radius, half a stroke's width
    Colour colour;
};

struct Icon {
    double viewSize = 0;  ///< the square view box's side, in SVG units
    std::vector<Shape> shapes;
};

// Thrown for whatever the reader refuses in the drawing; main turns it into one line on stderr and
// exit status 1.
class IconError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Attributes = std::map<std::string, std::string>;

Attributes ReadAttributes(const std::string& tag) {
    Attributes out;
    // Static, so the pattern is compiled once for all tags. Only double-quoted values match; an
    // attribute written otherwise is left out and counts as absent to the callers.
    static const std::regex attribute(R"re(([A-Za-z][A-Za-z0-9:-]*)\s*=\s*"([^"]*)")re");
    for (auto it = std::sregex_iterator(tag.begin(), tag.end(), attribute); it != std::sregex_iterator(); ++it)
        out[(*it)[1]] = (*it)[2];
    return out;
}

double Number(const Attributes& a, const std::string& name) {
    const auto it = a.find(name);
    if (it == a.end()) throw IconError("missing attribute " + name);
    // std::stod reports bad or out-of-range text with exceptions derived from logic_error, while
    // IconError is a runtime_error, so the one thrown inside this block passes the handler
    // untouched.
    try {
        size_t used = 0;
        const double v = std::stod(it->second, &used);
        // std::stod stops at the first character it cannot use: "12px" yields 12 with 2 of 4
        // characters used, and is refused. It also accepts "inf" and "nan", hence the finite
        // check.
        if (used != it->second.size() || !std::isfinite(v)) throw IconError(name + " is not a number: " + it->second);
        return v;
    } catch (const std::logic_error&) {
        throw IconError(name + " is not a number: " + it->second);
    }
}

std::vector<double> Numbers(const std::string& text) {
    std::string spaced = text;
    std::replace(spaced.begin(), spaced.end(), ',', ' ');
    std::istringstream in(spaced);
    std::vector<double> out;
    for (double v; in >> v;) out.push_back(v);
    // The loop ends on the first failed read. After "1,2" the stream is at its end, but "1,2 x"
    // stops in front of the x, which is an error and not a shorter list.
    if (!in.eof()) throw IconError("not a list of numbers: " + text);
    return out;
}

std::vector<Point> PointList(const Attributes& a) {
    const auto it = a.find("points");
    if (it == a.end()) throw IconError("missing attribute points");
    const std::vector<double> v = Numbers(it->second);
    // Four numbers are two points, the least that makes a segment; Covers relies on a stroke
    // having one. "0,0 10,0 10,5" gives six numbers and three points.
    if (v.size() < 4 || v.size() % 2 != 0) throw IconError("points needs pairs of numbers: " + it->second);
    std::vector<Point> out;
    for (size_t i = 0; i < v.size(); i += 2) out.push_back({v[i], v[i + 1]});
    return out;
}

Colour ColourOf(const std::string& text) {
    // The match guarantees six hex digits, so std::stoul below can neither throw nor return more
    // than 24 bits.
    if (!std::regex_match(text, std::regex("#[0-9a-fA-F]{6}"))) throw IconError("colours are #rrggbb: " + text);
    const unsigned long v = std::stoul(text.substr(1), nullptr, 16);
    // Each cast keeps the low byte: #1a2b3c shifted by 8 is 0x1a2b, of which 0x2b stays as green.
    return {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
}

/// A stroked element: its colour and half width; only round caps and joins are drawn.
Shape StrokeOf(const Attributes& a, std::vector<Point> path) {
    if (a.count("fill") && a.at("fill") != "none") throw IconError("a stroked shape must have fill=\"none\"");
    for (const char* style : {"stroke-linecap", "stroke-linejoin"})
        if (a.count(style) && a.at(style) != "round") throw IconError(std::string(style) + " must be round");
    if (!a.count("stroke")) throw IconError("missing attribute stroke");
    // Half the stroke width goes into radius because Covers compares it with the distance from the
    // path's middle line.
    Shape s{Shape::Kind::Stroke, std::move(path), 0, 0, Number(a, "stroke-width") / 2, ColourOf(a.at("stroke"))};
    return s;
}

// Takes a shape whose geometry is already set and adds its colour. An absent fill is an error
// here, so no default colour is ever assumed.
Shape FillOf(const Attributes& a, Shape s) {
    if (!a.count("fill")) throw IconError("missing attribute fill");
    if (a.count("stroke")) throw IconError("a filled shape cannot also be stroked");
    s.colour = ColourOf(a.at("fill"));
    return s;
}

// Walks the text from one '<' to the next, without building a tree: nesting has no effect and text
// between tags is passed over. Shapes are appended in file order, which Draw relies on to decide
// what lies on top.
Icon ParseIcon(const std::string& svg) {
    Icon icon;
    size_t at = 0;
    while ((at = svg.find('<', at)) != std::string::npos) {
        // Comments are handled before tags since they may hold '<' and '>' themselves; read as a
        // tag, a commented-out shape would be painted.
        if (svg.compare(at, 4, "<!--") == 0) {
            const size_t end = svg.find("-->", at);
            if (end == std::string::npos) throw IconError("an unclosed comment");
            at = end + 3;
            continue;
        }
        const size_t end = svg.find('>', at);
        if (end == std::string::npos) throw IconError("an unclosed tag");
        const std::string tag = svg.substr(at + 1, end - at - 1);
        // Moved past the tag before anything else, so that every continue below goes on to the
        // next one instead of finding the same '<' again.
        at = end + 1;
        if (tag.empty() || tag[0] == '?' || tag[0] == '/') continue;
        const std::string name = tag.substr(0, tag.find_first_of(" \t\r\n/"));
        const Attributes a = ReadAttributes(tag);
        try {
            if (name == "svg") {
                const auto box = a.count("viewBox") ? Numbers(a.at("viewBox")) : std::vector<double>{};
                // A square box starting at the origin lets Draw map pixels to SVG units with one
                // factor and no offset.
                if (box.size() != 4 || box[0] != 0 || box[1] != 0 || box[2] != box[3] || box[2] <= 0)
                    throw IconError("the view box must be a square from 0 0");
                icon.viewSize = box[2];
            } else if (name == "title" || name == "desc") {
                continue;
            } else if (name == "rect") {
                // Without rx the corner radius is 0 and the corners are sharp.
                icon.shapes.push_back(FillOf(a, {Shape::Kind::Rect,
                                                 {{Number(a, "x"), Number(a, "y")}},
                                                 Number(a, "width"),
                                                 Number(a, "height"),
                                                 a.count("rx") ? Number(a, "rx") : 0,
                                                 {}}));
            } else if (name == "circle") {
                icon.shapes.push_back(
                    FillOf(a, {Shape::Kind::Circle, {{Number(a, "cx"), Number(a, "cy")}}, 0, 0, Number(a, "r"), {}}));
            } else if (name == "polygon") {
                icon.shapes.push_back(FillOf(a, {Shape::Kind::Polygon, PointList(a), 0, 0, 0, {}}));
            } else if (name == "polyline") {
                icon.shapes.push_back(StrokeOf(a, PointList(a)));
            } else if (name == "line") {
                icon.shapes.push_back(
                    StrokeOf(a, {{Number(a, "x1"), Number(a, "y1")}, {Number(a, "x2"), Number(a, "y2")}}));
            } else {
                // Elements such as path or g end up here: skipping them would lose part of the
                // picture unnoticed.
                throw IconError("this drawing cannot be read");
            }
        } catch (const IconError& e) {
            // Rethrown with the element's name in front, as in "<circle>: missing attribute r".
            throw IconError("<" + name + ">: " + e.what());
        }
    }
    // viewSize is still 0 if no svg element was met, and Draw would then put every sample at the
    // origin.
    if (icon.viewSize <= 0) throw IconError("no <svg> element with a view box");
    return icon;
}

// Projects p onto the line through a and b and clamps to the segment, which is what makes stroke
// ends round. From (0,0) to (10,0), the point (13,4) gives t = 1.3, clamped to 1, and a distance
// of 5 from b. A segment of no length is treated as the point a.
double SegmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool Covers(const Shape& s, Point p) {
    switch (s.kind) {
        case Shape::Kind::Rect: {
            // Distance to a rectangle shrunk by the corner radius, compared with that radius.
            const double r = std::min({s.radius, s.width / 2, s.height / 2});
            // Half the sides of the shrunk rectangle. For a 10 × 6 rectangle at the origin with
            // radius 2 they are 3 and 1: the point (9,5) has qx = qy = 1, distance 1.41, and is
            // covered; the corner (10,6) has 2 and 2, distance 2.83, and is not.
            const double hx = s.width / 2 - r, hy = s.height / 2 - r;
            const double qx = std::abs(p.x - (s.points[0].x + s.width / 2)) - hx;
            const double qy = std::abs(p.y - (s.points[0].y + s.height / 2)) - hy;
            // Inside the shrunk rectangle the first term is 0 and the second negative, so the test
            // holds there even with a radius of 0.
            return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) <= r;
        }
        case Shape::Kind::Circle: return std::hypot(p.x - s.points[0].x, p.y - s.points[0].y) <= s.radius;
        case Shape::Kind::Polygon: {
            bool inside = false;
            // j starts at the last corner, so the edge that closes the polygon is tested too.
            for (size_t i = 0, j = s.points.size() - 1; i < s.points.size(); j = i++) {
                const Point a = s.points[i], b = s.points[j];
                // Counts the edges crossed by a ray from p towards larger x; an odd count means
                // inside. A horizontal edge fails the first comparison, which keeps the division
                // from being by zero.
                if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
            }
            return inside;
        }
        case Shape::Kind::Stroke:
            // A point near any one segment is enough; the round ends of neighbouring segments
            // overlap at their shared point and form the round joins.
            for (size_t i = 0; i + 1 < s.points.size(); ++i)
                if (SegmentDistance(p, s.points[i], s.points[i + 1]) <= s.radius) return true;
            return false;
    }
    return false;
}

/// RGBA rows, top first. Each sample takes the colour of the last shape covering it; a pixel is the
/// average of its samples, with uncovered samples transparent.
std::vector<uint8_t> Draw(const Icon& icon, int size) {
    constexpr int kGrid = 4;
    std::vector<uint8_t> rgba(size_t(size) * size_t(size) * 4, 0);
    // SVG units per pixel: a view box of 64 drawn at 128 pixels gives 0.5.
    const double scale = icon.viewSize / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::array<double, 3> sum{};
            int covered = 0;
            for (int sy = 0; sy < kGrid; ++sy) {
                for (int sx = 0; sx < kGrid; ++sx) {
                    // Samples sit at the centres of the grid's cells, at 0.125, 0.375, 0.625 and
                    // 0.875 of the pixel in each direction.
                    const Point p{(x + (sx + 0.5) / kGrid) * scale, (y + (sy + 0.5) / kGrid) * scale};
                    const Shape* top = nullptr;
                    // Runs through all shapes without stopping at a hit, since a later one paints
                    // over an earlier one.
                    for (const Shape& s : icon.shapes)
                        if (Covers(s, p)) top = &s;
                    if (!top) continue;
                    ++covered;
                    sum[0] += top->colour.r;
                    sum[1] += top->colour.g;
                    sum[2] += top->colour.b;
                }
            }
            // The buffer starts as zeros, so the pixel is already transparent; going on would
            // divide by zero.
            if (covered == 0) continue;
            uint8_t* px = &rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
            // Divided by the covered samples, not by all 16, because PNG colour is not multiplied
            // by alpha. With 4 samples of red 200 the pixel keeps red 200 and gets alpha 64;
            // dividing by 16 would darken the edges.
            for (int c = 0; c < 3; ++c) px[c] = uint8_t(std::lround(sum[c] / covered));
            px[3] = uint8_t(std::lround(255.0 * covered / (kGrid * kGrid)));
        }
    }
    return rgba;
}

}  // namespace

// Exit status 2 means a bad command line, 1 a file or drawing that could not be handled.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: spellrace-icon ICON.svg SIZE OUT.png\n");
        return 2;
    }
    // std::atoi gives 0 for text that is no number, which the range check then refuses. The upper
    // limit also keeps the RGBA buffer to 64 MiB.
    const int size = std::atoi(argv[2]);
    if (size < 16 || size > 4096) {
        std::fprintf(stderr, "spellrace-icon: SIZE must be from 16 to 4096 pixels\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "spellrace-icon: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        const std::vector<uint8_t> rgba = Draw(ParseIcon(text.str()), size);
        // The last argument is the length of a row in bytes, four for each pixel, as Draw packs
        // them without padding. A result of 0 means the file was not written.
        if (!stbi_write_png(argv[3], size, size, 4, rgba.data(), size * 4)) {
            std::fprintf(stderr, "spellrace-icon: cannot write %s\n", argv[3]);
            return 1;
        }
    } catch (const IconError& e) {
        std::fprintf(stderr, "spellrace-icon: %s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
