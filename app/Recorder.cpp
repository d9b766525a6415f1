// Times and points are written in their shortest exact form: a replay reads back the very numbers
// the game played with, so each input lands in the same frame at the same spot. The flip from the
// engine's bottom-left origin to the script's top-left one is made in double precision, where the
// difference of a float from a whole number of pixels is exact, so the replay's flip back gives the
// very float the game received.
#include "app/Recorder.h"

namespace app {

Result<> Recorder::Open(const std::string& path, const RecordedGame& game) {
    std::string error;
    if (!file_.Open(path, error)) return Failure{error};
    screen_ = {game.screenWidth, game.screenHeight};
    file_.Write(std::string(kRecordComment) + "\n" + RecordLine(game) + "\n");
    if (!file_.writeError().empty()) return Failure{file_.writeError()};
    return Done();
}

void Recorder::Begin(const RecordedGame& game) {
    script_ = Script{{}, game};
    screen_ = {game.screenWidth, game.screenHeight};
}

void Recorder::Pointer(double t, const engine::PointerInput& input) {
    using Kind = engine::PointerInput::Kind;
    ScriptCommand c;
    c.kind = input.kind == Kind::Down   ? ScriptCommand::Kind::Down
             : input.kind == Kind::Move ? ScriptCommand::Kind::Move
                                        : ScriptCommand::Kind::Up;
    c.at = t;
    c.x = input.position.x;
    c.y = static_cast<double>(screen_.height) - static_cast<double>(input.position.y);
    Add(std::move(c));
}

void Recorder::Key(double t, const std::string& key) {
    ScriptCommand c;
    c.kind = ScriptCommand::Kind::Key;
    c.at = t;
    c.text = key;
    Add(std::move(c));
}

void Recorder::Screen(double t, const engine::Screen& screen) {
    if (screen.width == screen_.width && screen.height == screen_.height) return;
    screen_ = screen;
    ScriptCommand c;
    c.kind = ScriptCommand::Kind::Screen;
    c.at = t;
    c.x = screen.width;
    c.y = screen.height;
    Add(std::move(c));
}

void Recorder::Add(ScriptCommand command) {
    if (file_.IsOpen()) {
        file_.Write(CommandText(command) + "\n");
    } else {
        script_.commands.push_back(std::move(command));
    }
}

}  // namespace app
