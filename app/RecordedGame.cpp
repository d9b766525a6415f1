// A header is strict: every field once, in any order, nothing else, so a record never replays a
// game it does not fully name.
#include "app/RecordedGame.h"

#include "engine/core/text_parse.h"
#include "game/core/Days.h"

#include <algorithm>
#include <vector>

namespace app {

using engine::ExactDecimal;

namespace {

// Both bounds are inclusive. A number outside them has already been stored in `out` when this
// gives false, so callers read into a local and copy it to the game only after true.
bool Whole(const std::string& s, long long lowest, long long highest, long long& out) {
    return engine::ReadWhole(s, out) && out >= lowest && out <= highest;
}

// The comparison refuses negative numbers and NaN but lets 0 through, which is right for a finish;
// a frame duration needs the further check its caller makes.
bool Seconds(const std::string& s, double& out) { return engine::ReadNumber(s, out) && out >= 0; }

}  // namespace

// The six fields every header needs come first, the others only where they differ from
// RecordedGame's defaults, so reading the line into a fresh RecordedGame restores them. The
// version and the ghost are written as they are: each must be one word without spaces, or
// ReadRecordLine would take its second word for a field name.
std::string RecordLine(const RecordedGame& game) {
    return "record version " + game.version + " seed " + std::to_string(game.seed) + " level " +
           std::to_string(game.level) + " dt " + ExactDecimal(game.dt) + " games " + std::to_string(game.games) +
           " screen " + std::to_string(game.screenWidth) + " " + std::to_string(game.screenHeight) +
           (game.day ? " day " + game::DateOfDay(*game.day) : "") +
           (game.scenes ? " scenes " + std::to_string(game.scenes) : "") +
           (game.progress ? " progress " + std::to_string(game.progress) : "") +
           (game.finish ? " finish " + ExactDecimal(*game.finish) : "") +
           (game.ghost.empty() ? "" : " ghost " + game.ghost);
}

// Fields are stored as they are read, so a failure leaves `game` partly filled, and an optional
// field the line leaves out keeps whatever `game` held. Pass a fresh RecordedGame and drop it on
// failure, as ParseScript does.
Result<> ReadRecordLine(const std::string& rest, RecordedGame& game) {
    const std::vector<std::string> w = engine::SplitAtSpaces(rest);
    // Every field before kFinish is named by every record; the later ones where they have a value.
    enum Field { kVersion, kSeed, kLevel, kDt, kGames, kScreen, kFinish, kGhost, kScenes, kProgress, kDay, kFields };
    // Indexed by Field, so the names must stay in the enum's order.
    const char* names[kFields] = {"version", "seed",  "level",  "dt",       "games", "screen",
                                  "finish",  "ghost", "scenes", "progress", "day"};
    bool seen[kFields] = {};
    // Each turn steps over a name and its values: for "seed 7 screen 540 960", `i` goes 0, 2, 5
    // and the loop ends.
    for (size_t i = 0; i < w.size();) {
        int f = 0;
        while (f < kFields && w[i] != names[f]) ++f;
        // This must come before `seen[f]`, since kFields is one past the end of both arrays.
        if (f == kFields) return Failure{"unknown record field \"" + w[i] + "\""};
        if (seen[f]) return Failure{std::string("the record names its ") + names[f] + " twice"};
        seen[f] = true;
        const size_t values = f == kScreen ? 2 : 1;
        // Makes w[i + 1], and w[i + 2] for the screen, valid below: "screen 540" at the end of a
        // line has i + 2 equal to the word count and fails. A value missing in mid-line is not
        // noticed here: "seed level 3" takes "level" as the seed, which then fails as a number.
        if (i + values >= w.size()) return Failure{std::string("the record's ") + names[f] + " has no value"};
        const std::string& v = w[i + 1];
        long long n = 0, m = 0;
        switch (f) {
            case kVersion: game.version = v; break;
            case kSeed:
                // The seed is read through a signed number, so INT64_MAX is the highest a header
                // can give, and the cast to the unsigned field keeps its value.
                if (!Whole(v, 0, INT64_MAX, n))
                    return Failure{"the record's seed \"" + v + "\" is not a whole number of 0 or more"};
                game.seed = static_cast<uint64_t>(n);
                break;
            case kLevel:
                if (!Whole(v, 0, game::kLastEndlessLevel, n))
                    return Failure{"the record's level \"" + v + "\" is not a level from 0 to " +
                                   std::to_string(game::kLastEndlessLevel)};
                game.level = static_cast<int>(n);
                break;
            case kDay:
                game.day = game::DayNumber(v);
                if (!game.day)
                    return Failure{"the record's day \"" + v +
                                   "\" is not a date YYYY-MM-DD from 2000-01-01 to 9999-12-31"};
                break;
            case kDt:
                if (!Seconds(v, game.dt) || !IsPlayableDt(game.dt))
                    return Failure{"the record's dt \"" + v + "\" is not a frame duration in seconds " +
                                   kPlayableDtRange};
                break;
            case kGhost: game.ghost = v; break;
            case kFinish: {
                double finish = 0;
                if (!Seconds(v, finish)) return Failure{"the record's finish \"" + v + "\" is not a number of seconds"};
                game.finish = finish;
                break;
            }
            case kScenes:
                // 0 is refused because RecordLine writes no field for it: leaving "scenes" out is
                // the one way to say 0. The same holds for "progress" below.
                if (!Whole(v, 1, INT32_MAX, n))
                    return Failure{"the record's scenes \"" + v + "\" is not a whole number of 1 or more"};
                game.scenes = static_cast<int>(n);
                break;
            case kProgress:
                if (!Whole(v, 1, INT32_MAX, n))
                    return Failure{"the record's progress \"" + v + "\" is not a level number of 1 or more"};
                game.progress = static_cast<int>(n);
                break;
            case kGames:
                if (!Whole(v, 1, INT32_MAX, n))
                    return Failure{"the record's games \"" + v + "\" is not a whole number of 1 or more"};
                game.games = static_cast<int>(n);
                break;
            case kScreen:
                if (!Whole(v, 1, 100000, n) || !Whole(w[i + 2], 1, 100000, m))
                    return Failure{"the record's screen \"" + v + " " + w[i + 2] +
                                   "\" is not a width and a height in pixels"};
                game.screenWidth = static_cast<int>(n);
                game.screenHeight = static_cast<int>(m);
                break;
        }
        i += 1 + values;
    }
    // Fields may come in any order, so a missing one is known only once the whole line is read.
    for (int f = 0; f < kFinish; ++f)
        if (!seen[f]) return Failure{std::string("the record does not name its ") + names[f]};
    // A game begun in the loader plays the level the store names: the record has none of its own.
    if (game.day && game.level) return Failure{"the record names a level and a day: a game begins in one of them"};
    // A day's race has level 0 by the check above, so this one test covers both it and the loader.
    if (game.progress && !game.level)
        return Failure{"the record's progress is that of a game begun in the loader scene or a day's race"};
    return Done();
}

// Every check comes before the first assignment, so a refusal leaves `options` as they were.
Result<> TakeRecordedGame(const RecordedGame& game, Options& options) {
    const auto refuse = [](const char* option, const std::string& recorded, const std::string& asked) {
        return std::string("the record was made with ") + option + " " + recorded + ", not " + option + " " + asked;
    };
    if (options.seed && *options.seed != game.seed)
        return Failure{refuse("--seed", std::to_string(game.seed), std::to_string(*options.seed))};
    // Comparing the optionals also catches a record without a day, which never equals a given one;
    // hence the two messages.
    if (options.day && options.day != game.day)
        return Failure{game.day ? refuse("--daily", game::DateOfDay(*game.day), game::DateOfDay(*options.day))
                                : "the record was not made in a day's race"};
    // Level 0 in the options counts as not given, so it agrees with any record.
    if (options.level != 0 && options.level != game.level)
        return Failure{game.level == 0 ? (game.day ? "the record was made in a day's race, with --daily"
                                                   : "the record was made from the loader scene, without --level")
                                       : refuse("--level", std::to_string(game.level), std::to_string(options.level))};
    // `dt` holds a value even when the option was not given, so the flag decides whether to
    // compare. The comparison is exact: a slightly different step would play a different game.
    if (options.dtGiven && options.dt != game.dt)
        return Failure{refuse("--dt", ExactDecimal(game.dt), ExactDecimal(options.dt))};
    if (options.gamesGiven && options.games != game.games)
        return Failure{refuse("--games", std::to_string(game.games), std::to_string(options.games))};
    // A race against a ghost is replayed against the same ghost, and only against it.
    if (!game.ghost.empty() &&
        (!options.ghost.empty() || (!options.ghostLink.empty() && options.ghostLink != game.ghost)))
        return Failure{"the record was made racing the ghost it names; it replays against that ghost alone"};
    if (game.ghost.empty() && (!options.ghost.empty() || !options.ghostLink.empty()))
        return Failure{"the record was made racing the AI; it replays without a ghost"};
    // After the checks, whatever was given equals the record's value, so these assignments only
    // fill in what was left open. The scenes and the progress are the exception: they are replaced
    // without a comparison.
    options.ghostLink = game.ghost;
    options.seed = game.seed;
    options.level = game.level;
    options.day = game.day;
    options.dt = game.dt;
    options.games = game.games;
    options.scenesBefore = game.scenes;
    options.progress = game.progress;
    return Done();
}

// Parts are compared as numbers, not text: "1.10" cannot be raced by "1.9", because 10 is above 9,
// though as text it would sort first.
bool RaceableVersion(const std::string& version, const std::string& ours) {
    // Each dot-separated part as a whole number; a part left out counts as 0.
    const auto parts = [](std::string_view v) {
        std::vector<long long> out;
        for (size_t from = 0;;) {
            // With no dot left, `find` gives npos and the minimum turns it into the end of the
            // text, which marks the last part. For "1.0.2", `dot` is 1, 3, then 5, the length.
            const size_t dot = std::min(v.find('.', from), v.size());
            long long n = 0;
            // An empty list stands for "no version"; it cannot be mistaken for a real one, which
            // has at least one part.
            if (!engine::ReadWhole(v.substr(from, dot - from), n) || n < 0) return std::vector<long long>{};
            out.push_back(n);
            if (dot == v.size()) return out;
            from = dot + 1;
        }
    };
    std::vector<long long> a = parts(version), b = parts(ours);
    if (a.empty() || b.empty()) return false;
    // Both lists get the longer length, padded with zeros. Without this "1.1.0" would count as
    // later than "1.1", since a vector that is a prefix of another compares as less.
    a.resize(std::max(a.size(), b.size()));
    b.resize(a.size());
    // The first differing part decides: {1, 0, 2} is below {1, 1, 0} at the second part, whatever
    // the third says.
    return a <= b;
}

}  // namespace app
