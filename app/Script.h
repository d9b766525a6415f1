// Timed input scripts: what a player does, line by line, with times in seconds from the start.
//
//   # a comment
//   at 0.5 tap 270 480        a press and release at a screen point
//   at 1 down 100 800         the primary pointer goes down / moves / goes up
//   at 1.2 move 200 800
//   at 1.4 up 200 800
//   at 2 word CAT             press on C, slide over A and T, release
//   at 3 key A                a key from a keyboard: a capital letter, BACK (deletes) or ENTER
//   at 4 screen 720 1280      the screen takes this size in pixels (a window turned or resized)
//
// Points are screen pixels from the top left, as on a screenshot of the window; a finger that slid
// off the screen is a point outside it. A record (see app/Recorder.h) starts with a line
// "record version V seed N level L dt S games G screen W H" naming the game it was made in.
#pragma once

#include "app/RecordedGame.h"
#include "app/Result.h"

#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScriptCommand {
    enum class Kind { Down, Move, Up, Tap, Word, Key, Screen };
    Kind kind = Kind::Down;
    double at = 0;
    double x = 0, y = 0;  ///< pointer commands; the width and height of a screen command
    std::string text;     ///< the word or the key
    int line = 0;
};

struct Script {
    std::vector<ScriptCommand> commands;   ///< sorted by time (stable for equal times)
    std::optional<RecordedGame> recorded;  ///< what a record's header names; none for a written script
};

/// The comment a record opens with, before its header line.
inline constexpr const char* kRecordComment =
    "# spellrace record: replay with --script FILE alone; the game it names is played again";

/// One command as a line of a script, without its newline: times and points in their exact form.
[[nodiscard]] std::string CommandText(const ScriptCommand& command);
/// A record's whole text as the recorder writes it: the comment, the header of `script.recorded`, the
/// commands (only pointer, key and screen commands are ever recorded).
[[nodiscard]] std::string RecordText(const Script& script);

/// Parses script text; a script that cannot be used fails with the file, the line and the reason.
Result<Script> ParseScript(const std::string& text, const std::string& file);
Result<Script> LoadScript(const std::string& file);

}  // namespace app
