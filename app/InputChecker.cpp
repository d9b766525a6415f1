// The checks run in the order a player would fix them: the script, the levels, the files, the rival.
#include "app/InputChecker.h"

#include "app/BestRuns.h"
#include "app/GhostLink.h"
#include "app/GhostRun.h"
#include "app/LevelMaker.h"
#include "app/OutsideErrors.h"
#include "app/RunFiles.h"
#include "app/StatsFile.h"
#include "engine/core/text_file.h"
#include "engine/core/text_parse.h"
#include "engine/store/json_store.h"
#include "engine/store/progress_store.h"
#include "game/level/ContentDir.h"
#include "game/level/GameScenes.h"

#include <filesystem>

namespace app {

using engine::ExactDecimal;

// Consumes the checker: the inputs are moved out of `in_`, hence the && on the method. The steps
// depend on each other: a recorded script may name the level, so it comes before the levels are
// made; CheckFiles walks the loaded levels; PrepareGhost needs the store path CheckFiles settles,
// to find a kept run. The first failure ends the check.
Result<RunInputs> InputChecker::Check(const std::vector<game::LevelData>& read) && {
    if (auto taken = TakeScript(); !taken) return taken.failure();
    if (auto loaded = LoadContent(read); !loaded) return loaded.failure();
    // A generated level has to join `in_.levels` before CheckFiles, which goes through that list
    // to protect each level's kept run.
    if (in_.level().IsGenerated())
        if (auto made = in_.MakeLevel(in_.level()); !made) return made.failure();
    if (auto checked = CheckFiles(); !checked) return checked.failure();
    if (!in_.options.ghost.empty() || !in_.options.ghostLink.empty()) {
        if (auto prepared = PrepareGhost(); !prepared) return prepared.failure();
        // Read only now, because PrepareGhost writes the rival's level and day into the options;
        // with no level on the command line, an earlier read would name none.
        const std::string level = game::LevelName(in_.level());
        in_.announcement =
            in_.options.ghost == "best" ? "Race your best run of " + level : "Race " + level + ": beat this run";
    }
    // A member is not moved implicitly on return, so without std::move the levels and the script
    // would be copied.
    return std::move(in_);
}

Result<> InputChecker::TakeScript() {
    Options& options = in_.options;
    if (options.script.empty()) return Done();
    auto script = LoadScript(options.script);
    if (!script) return script.failure();
    // Only the commands are moved out of the loaded script; its `recorded` header is still read
    // below.
    in_.script = ScriptPlayer(std::move(script->commands), options.script, options.headless);
    // A record plays the game it names, on the screen it was made on; a window keeps its own.
    if (script->recorded) {
        if (auto taken = TakeRecordedGame(*script->recorded, options); !taken)
            return Failure{options.script + ": " + taken.why()};
        if (options.headless) in_.screen = {script->recorded->screenWidth, script->recorded->screenHeight};
    }
    return Done();
}

// Levels already read are taken only when --content names a folder too. Otherwise folder and
// levels are both found here, so that `in_.content` and `in_.levels` belong together: CheckFiles
// builds the level files' paths from the two.
Result<> InputChecker::LoadContent(const std::vector<game::LevelData>& read) {
    in_.content = in_.options.content;
    if (!read.empty() && !in_.content.empty()) {
        in_.levels = read;
        return Done();
    }
    return Guarded([&]() -> Result<> {
        if (in_.content.empty()) in_.content = game::ContentDir();
        in_.levels = game::LoadLevels(in_.content);
        return Done();
    });
}

// Settles the paths, then lists each file with its use and has the list searched for a clash
// before a store is looked into. The store path comes first because the stats file's path and
// those of the kept runs are derived from it.
Result<> InputChecker::CheckFiles() {
    const Options& options = in_.options;
    in_.storePath = options.store.empty() ? engine::DefaultStorePath("spellrace") : options.store;
    in_.settingsPath = options.settings.empty() ? engine::DefaultSettingsPath("spellrace") : options.settings;
    in_.analyticsPath =
        options.analytics.empty() ? engine::DefaultStateDir("spellrace") + "/analytics.jsonl" : options.analytics;
    using Use = RunFile::Use;
    // The label is what a message can call the file: the option when the player gave one, else a
    // plain description, since a default path was never typed.
    std::vector<RunFile> files{
        {options.store.empty() ? "the progress store" : "--store", in_.storePath, Use::Written},
        {options.settings.empty() ? "the settings file" : "--settings", in_.settingsPath, Use::Written},
        {options.analytics.empty() ? "the analytics file" : "--analytics", in_.analyticsPath, Use::Written},
        {"the stats file", StatsPath(in_.storePath), Use::Written}};
    // An option left out has an empty path and stays off the list; two such options would
    // otherwise look like one shared file.
    const auto add = [&files](const char* name, const std::string& path, Use use) {
        if (!path.empty()) files.push_back({name, path, use});
    };
    add("--trace", options.trace, Use::Written);
    add("--record", options.record, Use::Written);
    add("--screenshot", options.screenshot, Use::Written);
    add("--framing-stats", options.framingStats, Use::Written);
    add("--script", options.script, Use::Read);
    // "best" is a keyword, not a path; the file it leads to is listed below among the kept runs.
    if (options.ghost != "best") add("--ghost", options.ghost, Use::Read);
    add("--font", options.font, Use::Read);
    for (const auto& level : in_.levels) {
        if (!level.id().IsGenerated()) add("level file", game::LevelFilePath(in_.content, level.number), Use::Read);
        // A win replaces its level's kept run, which --script and --ghost may be reading.
        add("kept run", BestRunPath(in_.storePath, level.id()), Use::Replaced);
    }
    if (auto apart = FindSharedFile(files); !apart) return apart;
    return Guarded([this]() -> Result<> {
        engine::ProgressStore::Check(in_.storePath, "progress store", engine::ProgressStore::Access::OneGame);
        engine::ProgressStore::Check(in_.settingsPath, "settings file", engine::ProgressStore::Access::Shared);
        engine::JsonStore::Check(StatsPath(in_.storePath), kStatsLabel);
        return Done();
    });
}

// Three sources end in one pair of text and name: a link is decoded, "best" becomes the path of
// the level's kept run, and any other --ghost value is a path as it stands.
Result<std::pair<std::string, std::string>> InputChecker::RivalRecordText() const {
    const Options& options = in_.options;
    if (!options.ghostLink.empty()) {
        const auto link = ReadGhostLink(options.ghostLink, SPELLRACE_VERSION);
        if (!link) return link.failure();
        return std::pair{*link, std::string("the challenge link")};
    }
    std::string name = options.ghost;
    if (options.ghost == "best") {
        // "best" is looked up by level, so the level must be known beforehand; a record given as a
        // file brings its own.
        if (!in_.level().IsLevel())
            return Failure{"--ghost best needs --level N or --daily: the kept run of which level"};
        name = BestRunPath(in_.storePath, in_.level());
        if (!std::filesystem::exists(name))
            return Failure{"there is no kept run of " + game::LevelName(in_.level()) +
                           " yet: win it once and its run is kept"};
    }
    // 16 << 20 is 16 * 1,048,576 = 16,777,216 bytes, the limit handed to ReadTextFile.
    constexpr size_t kMaxRecordBytes = 16 << 20;
    std::string error;
    const auto file = engine::ReadTextFile(name, kMaxRecordBytes, error);
    if (!file) return Failure{name + ": " + error};
    return std::pair{*file, name};
}

// Compares the rival's game with what was asked for, and only then overwrites the options with it;
// the other way round, both comparisons would hold by themselves.
Result<> InputChecker::PrepareGhost() {
    const auto text = RivalRecordText();
    if (!text) return text.failure();
    const std::string& record = text->first;
    const std::string& name = text->second;
    const auto parsed = ParseGhostRecord(record, name);
    if (!parsed) return parsed.failure();
    const Script& rival = *parsed;
    const RecordedGame& game = *rival.recorded;
    Options& options = in_.options;
    // Without a named level any rival's level will do. With --level 3, a record of level 5 is
    // refused.
    if (in_.level().IsLevel() && in_.level() != game.id())
        return Failure{name + " is a run of " + game::LevelName(game.id()) + ", not of " +
                       game::LevelName(in_.level())};
    // The default step gives way to the record's, but one typed by the player must equal it
    // exactly: --dt 0.02 is refused for a record made at 0.01.
    if (options.dtGiven && options.dt != game.dt)
        return Failure{name + " was played with --dt " + ExactDecimal(game.dt) + ", not --dt " +
                       ExactDecimal(options.dt)};
    options.level = game.level;
    options.day = game.day;
    options.dt = game.dt;
    // A friend's run of a generated level is raced on that level, made here as the friend's game made it.
    if (auto made = in_.MakeLevel(game.id()); !made) return made.failure();
    // The race is played on `in_.levels`, so the rival's level must be among them by now.
    auto race = RunGhostRace(rival, in_.levels);
    if (!race) return race.failure();
    in_.ghostRace = std::make_shared<const game::GhostRace>(std::move(*race));
    in_.rivalLink = MakeGhostLink(rival);
    return Done();
}

// Looks before it makes, so asking twice for one id, as Check and PrepareGhost may, adds it once.
// The pointer leads into `levels` and holds only until that vector grows again or is moved into
// and changed.
Result<const game::LevelData*> RunInputs::MakeLevel(const game::LevelId& id) {
    if (const game::LevelData* made = game::FindLevel(levels, id)) return made;
    return Guarded([&]() -> Result<const game::LevelData*> {
        // The level is complete before push_back runs, so a throw while making it leaves `levels`
        // as it was.
        levels.push_back(MakeGeneratedLevel(content, words, id));
        return &levels.back();
    });
}

}  // namespace app
