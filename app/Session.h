// One run of the game: the services, the runtime with the game's scenes, the trace, and the input
// that drives it (a player at the window, a script, or the autoplay bot).
#pragma once

#include "app/FramingStats.h"
#include "app/Options.h"
#include "app/Recorder.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/services/analytics.h"
#include "engine/services/trace.h"
#include "engine/store/json_store.h"
#include "engine/store/progress_store.h"
#include "game/ghost/GhostRace.h"
#include "game/input/PadDots.h"
#include "game/level/LevelData.h"
#include "game/level/LevelScene.h"
#include "game/level/WordList.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tools {
class AutoplayBot;
}

namespace app {

/// Exit statuses of the binary.
enum ExitStatus { kExitWon = 0, kExitLost = 1, kExitError = 2, kExitTimedOut = 3 };

/// A run that cannot start or go on (a bad level file, script or option); the message says why.
class SessionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What a platform adds to a session: more places for the analytics reports (they must outlive the
/// session), and a step after each save of the player's files has reached them.
struct SessionExtras {
    std::vector<engine::Analytics*> analytics;
    /// Runs after each save of the progress or the settings (see ProgressStore::SetWriteBack) and after
    /// a kept run is replaced: where files need one more step to last (the page's IndexedDB copy).
    std::function<void()> writeBack;
    /// Hands the player the record of the race being played (the page's download), the text of a script
    /// that replays that race alone; when set, every level shows its "SAVE RACE" buttons and they call it.
    std::function<void(const std::string& record)> saveRace;
    /// A touch screen: the one "SAVE RACE" is on the settings opened from the pause overlay, not on the
    /// pause overlay itself and the result views.
    bool saveRaceInSettings = false;
    /// The win view's offers after a level whose best run is kept: race that run as the ghost, or hand
    /// a friend its challenge link. When set, the offer's button shows and calls it with the level.
    std::function<void(const game::LevelId& level)> raceBest;
    std::function<void(const game::LevelId& level)> challenge;
    /// The levels of the options' content folder, already read in level order (the page reads them a
    /// task at a time); empty: the session reads them.
    std::vector<game::LevelData> levels;
};

class Session {
public:
    /// Reads the levels, the store and the script, opens the trace and the first scene. Throws SessionError.
    explicit Session(const Options& options, const SessionExtras& extras = {});
    ~Session();

    [[nodiscard]] engine::Runtime& runtime() { return *runtime_; }
    [[nodiscard]] const Options& options() const { return options_; }
    /// The level scene being played: its views, controls and pad (all none while no level is open).
    [[nodiscard]] const game::LevelScene& level() const { return level_; }

    /// Queues the scripted or bot input due by game time t (before the frame at t runs).
    void BeforeFrame(double t);
    /// After a frame: false once the run is over (outcome shown, time up or an error).
    bool AfterFrame();
    /// Plays frames of the fixed dt until AfterFrame says stop; returns the exit status. A headless
    /// game left paused has nothing to resume it, so the run ends there.
    int RunHeadless();

    /// Pauses the race (or, with `toggle`, resumes a paused one): Escape and focus changes.
    void Pause(bool toggle);
    /// Flips the sound setting (Ctrl+M).
    void ToggleSound();
    /// A handheld screen turned sideways shows the "turn your phone" notice, in this scene and the
    /// next, and pauses the race; upright again, the notice goes and the pause overlay stays.
    void SetSideways(bool sideways);

    /// Says `sentence` in the banner under the HUD of the level open now, or of the next one to open.
    void Announce(std::string sentence);

    /// The level being played; none in the loader.
    [[nodiscard]] const std::optional<game::LevelId>& raceLevel() const { return raceLevel_; }
    /// Whether the rival is a ghost (--ghost, --ghost-link) rather than the AI.
    [[nodiscard]] bool racesGhost() const { return ghostRace_ != nullptr; }
    /// Where the kept best run of `level` is, beside the progress file.
    [[nodiscard]] std::string BestRunFile(const game::LevelId& level) const;
    /// Opens the generated level `id` (today's daily race, an endless level), made first if this run
    /// has not made it yet; a level that cannot be made is said in the banner and the log.
    void OpenGenerated(const game::LevelId& id);

    /// The status for the run as it stands, and its one-line summary.
    [[nodiscard]] int Status() const;
    [[nodiscard]] std::string Summary() const;

private:
    /// Where the run's settings and analytics go, as the options or the user's folders say.
    struct RunPaths {
        std::string settings;
        std::string analytics;
    };

    /// Loads --script; a record sets the game it names (and, headless, its screen). Throws SessionError.
    void TakeScript();
    /// Loads the levels of --content or the content folder found (or takes those `read` from --content);
    /// returns that folder. Throws SessionError.
    std::string LoadContent(const std::vector<game::LevelData>& read);
    /// Checks every file of the run before anything is written; the store's path is kept. Throws SessionError.
    RunPaths CheckInputs(const std::string& content);
    /// Opens the trace, the record and the analytics file, and sends the log to the trace. Throws
    /// SessionError, after removing the files of those it had made.
    void OpenOutputs(const std::string& analyticsPath);
    /// Opens them one by one; throws SessionError at the first that cannot be opened.
    void OpenEachOutput(const std::string& analyticsPath);
    /// Holds the progress store and opens the shared settings, each with its trace lines. Throws SessionError.
    void OpenStores(const std::string& settingsPath, const SessionExtras& extras);
    /// The runtime with its services and scenes, the rival's scene, and the session's bus listeners.
    void MakeRuntime(const SessionExtras& extras);
    /// The autoplay bot, at the pace the options ask for.
    void MakeBot();
    /// Traces the seed and any damaged file kept aside, then opens the first scene.
    void Begin();
    void OnRaise(const char* event, const std::string& payload);
    void LevelSucceeded();
    void LevelFailed();
    void RaceStarted();
    void RaceFinished();
    /// Why the last save of the progress, or else of the stats, failed; empty when both landed.
    [[nodiscard]] const std::string& SaveError() const;
    /// After a frame's saves: keeps the run just won once its progress is on the disk; a save of the
    /// progress or the stats that failed ends a headless run and shows the window's notice until one
    /// lands.
    void AfterSaves();
    /// Shows or hides the level's notice that the progress is not saved, as the last save went.
    void ShowUnsaved();
    /// Keeps `run`, a race just won, as its level's best run if it was faster.
    void KeepBestRun(const Script& run);
    /// Shows the win view's offers of the level's kept run that the platform can make.
    void OfferBestRun();
    /// Lets the level map open the generated levels (DAILY, MORE LEVELS) and race each level's kept run,
    /// where the platform can race one.
    void OfferMapRaces();
    /// Gives the level's "SAVE RACE" buttons the platform's action, where they belong on its screen.
    void OfferSaveRace();
    /// The action of "SAVE RACE": hands the record of this level's race over.
    void SaveRace();
    /// Reads the rival's record (--ghost, --ghost-link) and plays its race ahead. Throws SessionError.
    void PrepareGhost();
    /// The level the options name (--level, --daily, or a record's); none named: the loader.
    [[nodiscard]] game::LevelId OptionsLevel() const { return {options_.level, options_.day}; }
    /// The level `id` among the run's levels, a generated one made (and its scene registered) first.
    /// Throws game::LevelFileError when the content cannot make it.
    const game::LevelData& MakeLevel(const game::LevelId& id);
    void OnGhostEvent(const game::GhostEvent& event);
    void OnSceneOpened(const std::string& name);
    void Fail(const std::string& message);
    /// Hands the trace's lines to its file; a trace or record that could not take its lines fails the run.
    void FlushOutputs();
    /// Refuses (SessionError) a run in which a file it writes is also another of its files.
    void CheckFiles(const std::string& content, const std::string& settings, const std::string& analytics) const;

    Options options_;
    uint64_t seed_ = 1;
    std::vector<game::LevelData> levels_;
    std::unique_ptr<engine::ProgressStore> store_;
    std::unique_ptr<engine::JsonStore> stats_;  ///< beside the store, held with it
    std::unique_ptr<engine::ProgressStore> settings_;
    std::unique_ptr<Recorder> recorder_;
    std::function<void(const std::string&)> saveRace_;  ///< the extras' action of the "SAVE RACE" buttons; none: hidden
    bool saveRaceInSettings_ = false;
    std::function<void(const game::LevelId&)> raceBest_, challenge_;  ///< the extras' offers of a kept run; none: hidden
    std::function<void()> writeBack_;  ///< the extras' step after a file of the player's is saved
    double frameTime_ = 0;  ///< the game time of the frame being played
    engine::Screen screen_;  ///< the screen the run starts on: a headless record's, else the default
    std::string storePath_;
    std::string content_;  ///< the content folder the levels come from
    std::optional<game::WordList> words_;  ///< the words generated levels are made of, once one is made

    // The race of the level being played, recorded on the clock of a game begun in that level (from 0
    // at the scene's first frame), so that its record replays with --level alone.
    Recorder race_;
    std::optional<game::LevelId> raceLevel_;  ///< none: no level is being played
    int64_t raceOpenedFrame_ = 0;
    int64_t raceFrames_ = 0;  ///< frames played in the level, counted into raceClock_
    double raceClock_ = 0;
    std::optional<double> raceStartedAt_, raceFinishedAt_;
    std::optional<Script> wonRun_;  ///< the race won in this frame, with its finish time
    bool unsavedShown_ = false;     ///< the last save of the progress failed

    std::shared_ptr<const game::GhostRace> ghostRace_;  ///< the rival's race, when a ghost is raced
    std::string rivalLink_;  ///< the ghost's record as link text, named by this race's record
    std::string announcement_;  ///< for the banner of the next level to open
    engine::Trace trace_;
    std::unique_ptr<engine::FileAnalytics> fileAnalytics_;
    std::unique_ptr<engine::TraceAnalytics> traceAnalytics_;
    engine::AnalyticsFanout analytics_;
    std::unique_ptr<engine::LogSinkScope> logSink_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<tools::AutoplayBot> bot_;
    FramingStats framingStats_;

    ScriptPlayer script_;

    // The outcome of the level being played.
    enum class Outcome { None, Won, Lost };
    void Decide(Outcome outcome);
    Outcome decided_ = Outcome::None;
    Outcome shown_ = Outcome::None;
    int diamonds_ = 0;
    double decidedAt_ = 0;
    double sceneOpenedAt_ = 0;
    int gamesDone_ = 0;
    std::string levelName_;
    game::LevelScene level_;
    std::optional<game::LevelScene> built_;  ///< the level scene just built, taken when it opens
    std::string error_;
    bool timedOut_ = false;
    bool sideways_ = false;
};

}  // namespace app
