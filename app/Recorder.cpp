// Times and points are written in their shortest exact form: a replay reads back the very numbers
// the game played with, so each input lands in the same frame at the same spot.
#include "app/Recorder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace app {

namespace {

/// The fewest decimals that read back as the same value (std::to_chars for floating point
/// is missing from some standard libraries the game builds with).
template <class T>
std::string Exact(T value) {
    char buf[64];
    // Plain decimals (as a script is written by hand), as few as read back exactly.
    for (int decimals = 0; decimals < 40; ++decimals) {
        std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(value));
        if (static_cast<T>(std::strtod(buf, nullptr)) == value) break;
    }
    return buf;
}

}  // namespace

bool Recorder::Open(const std::string& path, uint64_t seed, int level, int screenWidth, int screenHeight) {
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) return false;
    out_ << "# spellrace record: replay with --script and --seed " << seed;
    if (level > 0) out_ << " --level " << level;
    out_ << " and the same settings, on a " << screenWidth << " x " << screenHeight << " screen\n";
    out_.flush();
    return bool(out_);
}

void Recorder::Pointer(double t, const engine::PointerInput& input, int screenHeight) {
    using Kind = engine::PointerInput::Kind;
    const char* kind = input.kind == Kind::Down ? "down" : input.kind == Kind::Move ? "move" : "up";
    // A script's points lie on the screen; a finger that slides off it is kept at the edge.
    const float x = std::max(0.0f, input.position.x);
    const float y = std::max(0.0f, static_cast<float>(screenHeight) - input.position.y);
    Line(t, std::string(kind) + " " + Exact(x) + " " + Exact(y));
}

void Recorder::Key(double t, const std::string& key) { Line(t, "key " + key); }

void Recorder::Line(double t, const std::string& command) {
    out_ << "at " << Exact(t) << " " << command << "\n";
    out_.flush();
}

}  // namespace app
