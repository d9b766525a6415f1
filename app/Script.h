// Timed input scripts: what a player does, line by line, with times in seconds from the start.
//
//   # a comment
//   at 0.5 tap 270 480        a press and release at a screen point
//   at 1 down 100 800         the primary pointer goes down / moves / goes up
//   at 1.2 move 200 800
//   at 1.4 up 200 800
//   at 2 word CAT             press on C, slide over A and T, release
//   at 3 key A                a key from a keyboard-like control ("BACK" deletes)
//
// Points are screen pixels from the top left, as on a screenshot of the window.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace app {

struct ScriptCommand {
    enum class Kind { Down, Move, Up, Tap, Word, Key };
    Kind kind;
    double at = 0;
    float x = 0, y = 0;  ///< pointer commands
    std::string text;    ///< the word or the key
    int line = 0;
};

/// A script that cannot be used; the message names the file, the line and the reason.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Parses script text; commands come out sorted by time (stable for equal times). Throws ScriptError.
std::vector<ScriptCommand> ParseScript(const std::string& text, const std::string& file);
std::vector<ScriptCommand> LoadScript(const std::string& file);

}  // namespace app
