// One run of the game: the services, the runtime with the game's scenes, the trace, and the input
// that drives it (a player at the window, a script, or the autoplay bot). It checks its inputs
// (InputChecker), records the player's input (RaceRecorder) and follows how the run stands
// (OutcomeTracker); what is left here wires them to the runtime, the stores and the platform.
#pragma once

#include "app/FramingStats.h"
#include "app/InputChecker.h"
#include "app/Options.h"
#include "app/OutcomeTracker.h"
#include "app/RaceRecorder.h"
#include "app/Result.h"
#include "app/Script.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/services/analytics.h"
#include "engine/services/trace.h"
#include "engine/store/json_store.h"
#include "engine/store/progress_store.h"
#include "game/core/LevelId.h"
#include "game/level/LevelData.h"
#include "game/level/LevelScene.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {
struct GhostEvent;
}
namespace tools {
class AutoplayBot;
}

namespace app {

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
    /// Checks the run's inputs, reads the store, opens the trace and the first scene; fails with the
    /// sentence to say when the run cannot start.
    static Result<std::unique_ptr<Session>> Open(const Options& options, const SessionExtras& extras = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    [[nodiscard]] engine::Runtime& runtime() { return *runtime_; }
    [[nodiscard]] const Options& options() const { return in_.options; }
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
    [[nodiscard]] const std::optional<game::LevelId>& raceLevel() const { return records_.level(); }
    /// Whether the rival is a ghost (--ghost, --ghost-link) rather than the AI.
    [[nodiscard]] bool racesGhost() const { return in_.ghostRace != nullptr; }
    /// Where the kept best run of `level` is, beside the progress file.
    [[nodiscard]] std::string BestRunFile(const game::LevelId& level) const;
    /// Opens the generated level `id` (today's daily race, an endless level), made first if this run
    /// has not made it yet; a level that cannot be made is said in the banner and the log.
    void OpenGenerated(const game::LevelId& id);

    /// The status for the run as it stands, and its one-line summary.
    [[nodiscard]] int Status() const;
    [[nodiscard]] std::string Summary() const;

private:
    Session(RunInputs inputs, const SessionExtras& extras);
    /// Opens the outputs and the stores, makes the runtime and opens the first scene.
    Result<> Start();
    /// Opens the trace, the record and the analytics file, and sends the log to the trace; a run
    /// refused at one of them takes back the files it made for the others.
    Result<> OpenOutputs();
    /// Opens them one by one; fails at the first that cannot be opened.
    Result<> OpenEachOutput();
    /// Holds the progress store and opens the shared settings, each with its trace lines.
    Result<> OpenStores();
    /// The runtime with its services and scenes, the rival's scene, and the session's bus listeners.
    void MakeRuntime();
    /// The autoplay bot, at the pace the options ask for.
    void MakeBot();
    /// Traces the seed and any damaged file kept aside, then opens the first scene.
    void Begin();
    void OnRaise(const char* event, const std::string& payload);
    void Decide(OutcomeTracker::Outcome outcome);
    void LevelSucceeded();
    void LevelFailed();
    void RaceStarted() { records_.Started(); }
    void RaceFinished() { records_.Finished(); }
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
    void OnGhostEvent(const game::GhostEvent& event);
    void OnSceneOpened(const std::string& name);
    /// Hands the trace's lines to its file; a trace or record that could not take its lines fails the run.
    void FlushOutputs();

    RunInputs in_;
    SessionExtras extras_;  ///< the platform's additions; its levels are handed over to in_
    uint64_t seed_ = 1;
    std::unique_ptr<engine::ProgressStore> store_;
    std::unique_ptr<engine::JsonStore> stats_;  ///< beside the store, held with it
    std::unique_ptr<engine::ProgressStore> settings_;
    bool unsavedShown_ = false;  ///< the last save of the progress failed

    engine::Trace trace_;
    std::unique_ptr<engine::FileAnalytics> fileAnalytics_;
    std::unique_ptr<engine::TraceAnalytics> traceAnalytics_;
    engine::AnalyticsFanout analytics_;
    std::unique_ptr<engine::LogSinkScope> logSink_;
    RaceRecorder records_;
    OutcomeTracker outcome_{in_.options, trace_};
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<tools::AutoplayBot> bot_;
    FramingStats framingStats_;

    game::LevelScene level_;
    std::optional<game::LevelScene> built_;  ///< the level scene just built, taken when it opens
    bool sideways_ = false;
};

}  // namespace app
