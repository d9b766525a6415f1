// Command-line options of the spellrace binary.
#pragma once

#include "engine/scene/runtime.h"

#include <cstdint>
#include <optional>
#include <string>

namespace app {

enum class Until { None, Win, Lose, End };

struct Options {
    bool headless = false;
    int level = 0;               ///< 0: start from the loader scene; an endless level's number only from a record
    std::optional<int64_t> day;  ///< --daily: the day whose race is played (days since 1970-01-01)
    std::string store;           ///< empty: the user's data directory
    std::string settings;        ///< empty: the user's config directory
    std::optional<uint64_t> seed;
    double dt = 1.0 / 60.0;
    bool dtGiven = false;  ///< --dt was on the command line (a record's frame is taken otherwise)
    double seconds = -1;   ///< stop after this much game time; negative: no limit but the cap
    Until until = Until::None;
    std::string script;
    std::string trace;
    std::string record;         ///< where the player's input goes, as a script
    std::string ghost;          ///< a record raced as the rival instead of the AI; "best": the level's kept run
    std::string ghostLink;      ///< a share link whose record is raced as the rival
    std::string makeGhostLink;  ///< print the share link of this record and exit
    std::string analytics;      ///< empty: the user's state directory
    std::string content;        ///< empty: the installed content
    bool quiet = false;
    // The autoplay bot.
    bool autoplay = false;
    std::string pace = "quick";
    double think = -1;      ///< seconds per word; negative: the pace's
    double perLetter = -1;  ///< seconds per letter; negative: the pace's
    double missRate = -1;   ///< share of words the bot gets wrong; negative: the pace's
    int games = 1;          ///< the bot plays this many levels back to back through restart
    bool gamesGiven = false;
    // Taken from a record only (see RecordedGame): what its level was played after.
    int scenesBefore = 0;  ///< scenes opened before the first one
    int progress = 0;      ///< the stored level number --level plays at; 0: the level's own
    // The window.
    std::string framingStats;  ///< where a headless run writes its race's framing figures (JSON)
    std::string screenshot;
    double screenshotAt = -1;
    std::string font;
};

/// What parsing found: the options, the answers asked for (--help, --version), which are given even
/// beside a wrong word, and the sentence of the first wrong word (empty when there is none).
struct ParseResult {
    Options options;
    bool help = false;
    bool version = false;
    std::string error;
};

ParseResult ParseOptions(int argc, const char* const* argv);
const char* Usage();

/// The shortest frame a game is played on, in seconds: shorter ones make a run take forever and say nothing new.
inline constexpr double kShortestDt = 0.001;
/// Whether a game can be played on frames of `dt` seconds (--dt, or the frame a record names): from
/// kShortestDt to the runtime's longest frame.
[[nodiscard]] inline bool IsPlayableDt(double dt) {
    return dt >= kShortestDt && dt <= engine::Runtime::kLongestFrameSeconds;
}
/// The frames IsPlayableDt takes, as the messages that refuse one say it.
inline constexpr const char* kPlayableDtRange = "from 0.001 to 0.1";

/// The longest one scene of a headless run may play, in game seconds, when no --seconds is given.
inline constexpr double kHeadlessCapSeconds = 900;

}  // namespace app
