// What a record says about the game it was made in: every option that changes what the game does,
// so that a replay plays that game and no other, on the screen it was played on.
#pragma once

#include "app/Options.h"
#include "app/Result.h"
#include "game/core/LevelId.h"

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct RecordedGame {
    std::string version;  ///< the game's version that made the record
    uint64_t seed = 0;
    int level = 0;               ///< 0: the game began in the loader scene (or in the day's race of `day`)
    std::optional<int64_t> day;  ///< the day whose daily race the game began in
    double dt = 1.0 / 60.0;
    int games = 1;
    int screenWidth = 540, screenHeight = 960;  ///< the screen at the record's start, in pixels
    /// The scenes the game had opened before the record's first one (a kept run of a level that a
    /// longer game opened): each scene's random numbers follow from the seed and this count.
    int scenes = 0;
    /// The stored level number ("CURRENT_LEVEL") the record's level was played at, which the AI's pace
    /// follows, where it is not the level's own (a game past the last level plays one again); 0: none.
    int progress = 0;
    /// Seconds from the race's start (the first tap) to the finish line, in a kept run of one level.
    std::optional<double> finish;
    /// The rival of a race against a ghost, as its share link's text; empty: the AI.
    std::string ghost;

    /// The level the game began in (none named: the loader).
    [[nodiscard]] game::LevelId id() const { return {level, day}; }
};

/// The record's header line: "record version V seed N level L dt S games G screen W H [day YYYY-MM-DD]
/// [scenes K] [progress P] [finish S] [ghost LINK]"; the fields in brackets only where they have a
/// value. A daily race's record has level 0 and its day.
[[nodiscard]] std::string RecordLine(const RecordedGame& game);
/// Reads the words of a header line after "record"; fails with the reason on a bad one.
Result<> ReadRecordLine(const std::string& rest, RecordedGame& game);

/// Takes the record's seed, level, frame, number of games and ghost into `options` where they were not given,
/// and the scenes and the progress it was played after; where one was given otherwise, fails with the sentence
/// that says so.
Result<> TakeRecordedGame(const RecordedGame& game, Options& options);

/// Whether a run made by version `version` of the game is one version `ours` can race: its own or an
/// earlier one ("1.0.2" and "0.9" before "1.1.0"); anything that is no version is not.
[[nodiscard]] bool RaceableVersion(const std::string& version, const std::string& ours);

}  // namespace app
