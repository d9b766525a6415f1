// One command per line; anything unexpected stops the run with the line number and the reason.
#include "app/Script.h"

#include "engine/core/text_file.h"
#include "engine/core/text_parse.h"
#include "engine/ui/keys.h"

#include <algorithm>
#include <cmath>

namespace app {

using engine::ExactDecimal;

namespace {

/// Points and screens beyond this many pixels are no screen's.
constexpr double kFarthestPx = 100000;

/// What a keyboard can hand the game: a letter as the pad's dots show it, or one of the named keys.
bool IsKey(const std::string& key) {
    // Case matters: "A" is a key, "a" is not.
    return (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') || key == engine::kBackKey || key == engine::kEnterKey;
}

/// Reads the command of the words `w` of an "at T <command> ..." line into `c`; the reason it cannot,
/// or empty.
Result<> ReadCommand(const std::vector<std::string>& w, ScriptCommand& c) {
    // The caller has made sure of three words. The counts below include "at" and the time, so 5
    // means two values and 4 means one.
    const std::string& cmd = w[2];
    if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "tap") {
        if (w.size() != 5) return Failure{cmd + " needs X and Y"};
        double x = 0, y = 0;
        if (!engine::ReadNumber(w[3], x) || !engine::ReadNumber(w[4], y))
            return Failure{cmd + ": X and Y must be numbers"};
        // The limit holds on both sides of 0, so a point may lie left of or above the screen.
        if (std::abs(x) > kFarthestPx || std::abs(y) > kFarthestPx)
            return Failure{cmd + ": X and Y must be screen pixels"};
        c.kind = cmd == "down"   ? ScriptCommand::Kind::Down
                 : cmd == "move" ? ScriptCommand::Kind::Move
                 : cmd == "up"   ? ScriptCommand::Kind::Up
                                 : ScriptCommand::Kind::Tap;
        c.x = x;
        c.y = y;
    } else if (cmd == "screen") {
        double width = 0, height = 0;
        // The word count is tested first, which keeps w[3] and w[4] in range. The comparison with
        // `floor` refuses fractions: 540.5 differs from 540.
        if (w.size() != 5 || !engine::ReadNumber(w[3], width) || !engine::ReadNumber(w[4], height) || width < 1 ||
            height < 1 || width > kFarthestPx || height > kFarthestPx || width != std::floor(width) ||
            height != std::floor(height))
            return Failure{"screen needs a width and a height in whole pixels"};
        c.kind = ScriptCommand::Kind::Screen;
        c.x = width;
        c.y = height;
    } else if (cmd == "word" || cmd == "key") {
        if (w.size() != 4) return Failure{cmd + " needs exactly one " + (cmd == "word" ? "word" : "key")};
        c.kind = cmd == "word" ? ScriptCommand::Kind::Word : ScriptCommand::Kind::Key;
        c.text = w[3];
        // Only a key is checked against what the game knows; a word is taken as it stands.
        if (c.kind == ScriptCommand::Kind::Key && !IsKey(c.text))
            return Failure{"key: \"" + c.text + "\" is no key of the game (a capital letter A to Z, BACK or ENTER)"};
    } else {
        return Failure{"unknown command \"" + cmd + "\" (down, move, up, tap, word, key, screen)"};
    }
    return Done();
}

}  // namespace

// The first bad line fails the whole script, and none of the commands before it are given back.
// `file` serves only to name the source in messages.
Result<Script> ParseScript(const std::string& text, const std::string& file) {
    Script script;
    std::vector<ScriptCommand>& out = script.commands;
    int lineNo = 0;
    for (const std::string_view line : engine::SplitLines(text)) {
        ++lineNo;
        std::string raw(line);
        const auto fail = [&](const std::string& why) {
            return Failure{file + " line " + std::to_string(lineNo) + ": " + why};
        };
        // A '#' ends the line wherever it stands. A line left empty by this is skipped but still
        // counted, so messages give the line number as in the file.
        if (const auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        const std::vector<std::string> w = engine::SplitAtSpaces(raw);
        if (w.empty()) continue;
        if (w[0] == "record") {
            // Blank and comment lines may precede the header, but no command may, and a second
            // header is refused.
            if (script.recorded || !out.empty()) return fail("a record's header comes once, before its input");
            RecordedGame game;
            // "record" is the line's first word, so the first match is that word even after
            // leading spaces, and 6 is its length; the rest goes to ReadRecordLine.
            if (auto read = ReadRecordLine(raw.substr(raw.find("record") + 6), game); !read) return fail(read.why());
            script.recorded = game;
            continue;
        }
        if (w[0] != "at") return fail("expected \"at T <command>\", got \"" + w[0] + "\"");
        if (w.size() < 3) return fail("expected \"at T <command>\"");
        ScriptCommand c;
        c.line = lineNo;
        if (!engine::ReadNumber(w[1], c.at) || c.at < 0)
            return fail("the time \"" + w[1] + "\" is not a number of seconds of 0 or more");
        if (auto read = ReadCommand(w, c); !read) return fail(read.why());
        out.push_back(std::move(c));
    }
    // Lines may be written in any order of time. The sort must be stable: a "down" and an "up" at
    // the same time have to stay in the order they were written, or the release would come before
    // its press.
    std::stable_sort(out.begin(), out.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.at < b.at; });
    return script;
}

// The inverse of ReadCommand, written in the same words: a new kind needs a branch in both, or a
// record holding it could not be read back. ExactDecimal keeps the time and the coordinates exact,
// so an input is not moved by being saved and loaded.
std::string CommandText(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    const std::string at = "at " + ExactDecimal(c.at) + " ";
    const auto point = [&](const char* kind) { return at + kind + " " + ExactDecimal(c.x) + " " + ExactDecimal(c.y); };
    switch (c.kind) {
        case K::Down: return point("down");
        case K::Move: return point("move");
        case K::Up: return point("up");
        case K::Tap: return point("tap");
        case K::Word: return at + "word " + c.text;
        case K::Key: return at + "key " + c.text;
        case K::Screen: return at + "screen " + ExactDecimal(c.x) + " " + ExactDecimal(c.y);
    }
    // Reached only if `kind` holds none of the listed values; with no `default` in the switch, a
    // compiler can warn when a new kind is left out.
    return at;
}

// Gives the layout that Recorder writes to a file line by line: comment, header, then one command
// per line in the order of the list. ParseScript needs the header ahead of the commands.
std::string RecordText(const Script& script) {
    std::string text = std::string(kRecordComment) + "\n" + RecordLine(script.recorded.value_or(RecordedGame{})) + "\n";
    for (const ScriptCommand& c : script.commands) text += CommandText(c) + "\n";
    return text;
}

Result<Script> LoadScript(const std::string& file) {
    // A long game's script is a few thousand lines.
    constexpr size_t kMaxScriptBytes = 16 << 20;
    std::string error;
    const auto text = engine::ReadTextFile(file, kMaxScriptBytes, error);
    // The file's name is added here because the reader's reason is passed on as it is; ParseScript
    // puts the name into its own failures, so its result is returned unchanged.
    if (!text) return Failure{file + ": " + error};
    return ParseScript(*text, file);
}

}  // namespace app
