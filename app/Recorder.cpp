// Times and points are written in their shortest exact form: a replay reads back the very numbers
// the game played with, so each input lands in the same frame at the same spot. The flip from the
// engine's bottom-left origin to the script's top-left one is made in double precision, where the
// difference of a float from a whole number of pixels is exact, so the replay's flip back gives the
// very float the game received.
#include "app/Recorder.h"

namespace app {

bool Recorder::Open(const std::string& path, const RecordedGame& game) {
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) return false;
    screen_ = {game.screenWidth, game.screenHeight};
    out_ << "# spellrace record: replay with --script FILE alone; the game it names is played again\n"
         << RecordLine(game) << "\n";
    out_.flush();
    return bool(out_);
}

void Recorder::Pointer(double t, const engine::PointerInput& input) {
    using Kind = engine::PointerInput::Kind;
    const char* kind = input.kind == Kind::Down ? "down" : input.kind == Kind::Move ? "move" : "up";
    const double y = static_cast<double>(screen_.height) - static_cast<double>(input.position.y);
    Line(t, std::string(kind) + " " + ExactDecimal(input.position.x) + " " + ExactDecimal(y));
}

void Recorder::Key(double t, const std::string& key) { Line(t, "key " + key); }

void Recorder::Screen(double t, const engine::Screen& screen) {
    if (screen.width == screen_.width && screen.height == screen_.height) return;
    screen_ = screen;
    Line(t, "screen " + std::to_string(screen.width) + " " + std::to_string(screen.height));
}

void Recorder::Line(double t, const std::string& command) {
    out_ << "at " << ExactDecimal(t) << " " << command << "\n";
    out_.flush();
}

}  // namespace app
