// Every input of a run, read and checked before anything is written: the script, the levels, the
// files' paths and the rule that no written file is another, the stores' files, and the rival's
// record with its race played ahead. A run refused here leaves every file as it was.
#pragma once

#include "app/Options.h"
#include "app/Result.h"
#include "app/ScriptPlayer.h"
#include "engine/ui/screen.h"
#include "game/core/LevelId.h"
#include "game/ghost/GhostRace.h"
#include "game/level/LevelData.h"
#include "game/level/WordList.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// What a run was found to read and write.
struct RunInputs {
    Options options;  ///< as given, completed by a record's header and the rival's record
    std::vector<game::LevelData> levels;
    std::string content;  ///< the content folder the levels are from
    std::string storePath, settingsPath, analyticsPath;
    ScriptPlayer script;    ///< --script's commands; none without one
    engine::Screen screen;  ///< the screen the run starts on: a headless record's, else the default
    std::shared_ptr<const game::GhostRace> ghostRace;  ///< the rival's race, when a ghost is raced
    std::string rivalLink;                             ///< the ghost's record as link text
    std::string announcement;                          ///< for the banner of the first level, when a ghost is raced
    std::optional<game::WordList> words;               ///< the words generated levels are made of, once one is made

    /// The level the options name (--level, --daily, or a record's); none named: the loader.
    [[nodiscard]] game::LevelId level() const { return {options.level, options.day}; }
    /// The level `id` among `levels`, a generated one made first (the last of `levels` then); fails
    /// when the content cannot make it.
    Result<const game::LevelData*> MakeLevel(const game::LevelId& id);
};

class InputChecker {
public:
    explicit InputChecker(const Options& options) { in_.options = options; }

    /// Reads and checks the inputs of the run; `read` are its content folder's levels already read
    /// (empty: they are read here). The rival's race is played here, on the bus of the whole
    /// process, so no game may be playing.
    Result<RunInputs> Check(const std::vector<game::LevelData>& read) &&;

private:
    /// Loads --script; a record sets the game it names (and, headless, its screen).
    Result<> TakeScript();
    /// Takes `read` or loads the levels of --content or of the content folder found.
    Result<> LoadContent(const std::vector<game::LevelData>& read);
    /// The paths of the run's files, that none written is another, and that the stores can be read.
    Result<> CheckFiles();
    /// Reads the rival's record (--ghost, --ghost-link) and plays its race ahead.
    Result<> PrepareGhost();
    /// The rival's record as text, and how messages name it.
    Result<std::pair<std::string, std::string>> RivalRecordText() const;

    RunInputs in_;
};

}  // namespace app
