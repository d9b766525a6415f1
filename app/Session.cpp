// A session wires every observer before the first scene opens, so the trace holds the whole run:
// the seed, scene openings, every bus raise, store writes and saves, reports, log lines, the outcome.
#include "app/Session.h"

#include "app/RunFiles.h"
#include "app/StatsFile.h"
#include "game/core/PlayerStats.h"

#include "app/BestRuns.h"
#include "app/GhostLink.h"
#include "app/GhostRun.h"
#include "game/ghost/GhostScene.h"
#include "engine/scene/object.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelChoice.h"
#include "game/core/Settings.h"
#include "game/core/Progress.h"
#include "engine/core/text_file.h"
#include "engine/core/text_parse.h"
#include "game/level/ContentDir.h"
#include "game/level/GameScenes.h"
#include "game/level/GeneratedLevels.h"
#include "game/level/LevelCheck.h"
#include "game/ui/Banner.h"
#include "game/core/ButtonAction.h"
#include "game/ui/LevelMap.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/TurnPhoneNotice.h"
#include "tools/autoplay/AutoplayBot.h"

#include <cstdio>
#include <filesystem>
#include <random>

namespace app {

using engine::ExactDecimal;
using nlohmann::json;

namespace {

const char* OutcomeName(int status) {
    switch (status) {
        case kExitWon: return "win";
        case kExitLost: return "lose";
        case kExitTimedOut: return "timeout";
        default: return "error";
    }
}

/// One readable console line per trace line.
void PrintLine(const json& line) {
    std::string what;
    for (auto it = line.begin(); it != line.end(); ++it) {
        if (it.key() == "frame" || it.key() == "t") continue;
        if (!what.empty()) what += ' ';
        what += it.key() + "=" + (it->is_string() ? it->get<std::string>() : it->dump());
    }
    std::printf("[%9.3f] %s\n", line.value("t", 0.0), what.c_str());
}

}  // namespace

Session::Session(const Options& givenOptions, const SessionExtras& extras) : options_(givenOptions) {
    TakeScript();
    seed_ = options_.seed ? *options_.seed : std::random_device{}() % 1000000000u;
    const std::string content = LoadContent(extras.levels);
    content_ = content;
    try {
        if (OptionsLevel().IsGenerated()) (void)MakeLevel(OptionsLevel());
    } catch (const game::LevelFileError& e) {
        throw SessionError(e.what());
    }
    const RunPaths paths = CheckInputs(content);
    // The rival's race is played ahead now, while no runtime of this session's and none of its bus
    // listeners exist: that race runs on the same bus.
    if (!options_.ghost.empty() || !options_.ghostLink.empty()) {
        PrepareGhost();
        const std::string level = game::LevelName(OptionsLevel());
        announcement_ = options_.ghost == "best" ? "Race your best run of " + level : "Race " + level + ": beat this run";
    }
    OpenOutputs(paths.analytics);
    game::WarnOfPlayedProblems(levels_);  // once the log reaches the trace and the console
    OpenStores(paths.settings, extras);
    MakeRuntime(extras);
    if (options_.autoplay) MakeBot();
    Begin();
}

void Session::TakeScript() {
    if (options_.script.empty()) return;
    try {
        Script script = LoadScript(options_.script);
        script_ = ScriptPlayer(std::move(script.commands), options_.script, options_.headless);
        // A record plays the game it names, on the screen it was made on; a window keeps its own.
        if (script.recorded) {
            if (const std::string why = TakeRecordedGame(*script.recorded, options_); !why.empty())
                throw SessionError(options_.script + ": " + why);
            if (options_.headless) screen_ = {script.recorded->screenWidth, script.recorded->screenHeight};
        }
    } catch (const ScriptError& e) {
        throw SessionError(e.what());
    }
}

std::string Session::LoadContent(const std::vector<game::LevelData>& read) {
    std::string content = options_.content;
    if (!read.empty() && !content.empty()) {
        levels_ = read;
        return content;
    }
    try {
        if (content.empty()) content = game::ContentDir();
        levels_ = game::LoadLevels(content);
    } catch (const game::ContentNotFound& e) {
        throw SessionError(e.what());
    } catch (const game::LevelFileError& e) {
        throw SessionError(e.what());
    }
    return content;
}

Session::RunPaths Session::CheckInputs(const std::string& content) {
    const Options& options = options_;
    // Every input is checked before anything is written, so a refused run leaves every file as it was.
    storePath_ = options.store.empty() ? engine::DefaultStorePath("spellrace") : options.store;
    RunPaths paths;
    paths.settings = options.settings.empty() ? engine::DefaultSettingsPath("spellrace") : options.settings;
    paths.analytics =
        options.analytics.empty() ? engine::DefaultStateDir("spellrace") + "/analytics.jsonl" : options.analytics;
    CheckFiles(content, paths.settings, paths.analytics);
    try {
        engine::ProgressStore::Check(storePath_, "progress store", engine::ProgressStore::Access::OneGame);
        engine::ProgressStore::Check(paths.settings, "settings file", engine::ProgressStore::Access::Shared);
        engine::JsonStore::Check(StatsPath(storePath_), kStatsLabel);
    } catch (const engine::StoreError& e) {
        throw SessionError(e.what());
    }
    return paths;
}

void Session::OpenOutputs(const std::string& analyticsPath) {
    // A run refused at one of its outputs (a FIFO nobody reads, a folder that is missing) takes back
    // the files it made for the others, so that it leaves nothing behind.
    std::vector<std::string> made;
    for (const std::string& path : {options_.trace, options_.record, analyticsPath}) {
        std::error_code error;
        if (!path.empty() && !std::filesystem::exists(std::filesystem::symlink_status(path, error))) made.push_back(path);
    }
    try {
        OpenEachOutput(analyticsPath);
    } catch (const SessionError&) {
        for (const std::string& path : made) {
            std::error_code error;
            if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error))) std::filesystem::remove(path, error);
        }
        throw;
    }
}

void Session::OpenEachOutput(const std::string& analyticsPath) {
    const Options& options = options_;
    // The outputs open before the stores: a FIFO nobody reads is refused before a store is held.
    std::string why;
    if (!options.trace.empty() && !trace_.Open(options.trace, why))
        throw SessionError("cannot write the trace file " + options.trace + " (" + why + ")");
    if (!options.quiet) trace_.SetListener(PrintLine);
    if (!options.record.empty()) {
        recorder_ = std::make_unique<Recorder>();
        const engine::Screen& screen = screen_;
        const RecordedGame game{.version = SPELLRACE_VERSION,
                                .seed = seed_,
                                .level = options.level,
                                .day = options.day,
                                .dt = options.dt,
                                .games = options.games,
                                .screenWidth = screen.width,
                                .screenHeight = screen.height,
                                .scenes = options.scenesBefore,
                                .progress = options.progress,
                                .finish = {},
                                .ghost = rivalLink_};
        if (!recorder_->Open(options.record, game, why))
            throw SessionError("cannot write the record file " + options.record + " (" + why + ")");
    }
    fileAnalytics_ = std::make_unique<engine::FileAnalytics>(analyticsPath);
    if (!fileAnalytics_->Open(why)) throw SessionError("cannot write the analytics file " + analyticsPath + " (" + why + ")");

    logSink_ = std::make_unique<engine::LogSinkScope>([this](engine::LogLevel level, std::string_view text) {
        trace_.Write().Add("log", engine::LogLevelName(level)).Add("text", text);
        if (options_.quiet && level != engine::LogLevel::Info) std::fprintf(stderr, "%s: %.*s\n", engine::LogLevelName(level), int(text.size()), text.data());
    });
}

void Session::OpenStores(const std::string& settingsPath, const SessionExtras& extras) {
    try {
        store_ = std::make_unique<engine::ProgressStore>(storePath_);
    } catch (const engine::StoreError& e) {
        throw SessionError(e.what());
    }
    store_->SetObserver({[this](const std::string& key, int32_t value) {
                             trace_.Write().Add("key", key).Add("store", "set").Add("value", value);
                         },
                         [this] { trace_.Write().Add("store", "save"); }});
    store_->SetWriteBack(extras.writeBack);
    saveRace_ = extras.saveRace;
    saveRaceInSettings_ = extras.saveRaceInSettings;
    raceBest_ = extras.raceBest;
    challenge_ = extras.challenge;
    // The stats beside the progress are saved only where the progress is.
    try {
        stats_ = OpenStats(StatsPath(storePath_), store_->saving());
    } catch (const engine::StoreError& e) {
        throw SessionError(e.what());
    }
    stats_->SetWriteBack(extras.writeBack);

    // The settings are the player's, not the game's progress: their own file, their own trace lines.
    // Every game shares them, so no game holds them.
    try {
        settings_ = std::make_unique<engine::ProgressStore>(settingsPath, "settings file", engine::ProgressStore::Access::Shared);
    } catch (const engine::StoreError& e) {
        throw SessionError(e.what());
    }
    // A switch is traced; a lesson the game marks as taught there is not, since it changes no game.
    settings_->SetObserver({[this](const std::string& key, int32_t value) {
                                if (game::IsSettingKey(key)) trace_.Write().Add("setting", key).Add("value", value);
                            },
                            {}});
    settings_->SetWriteBack(extras.writeBack);
    writeBack_ = extras.writeBack;
}

void Session::MakeRuntime(const SessionExtras& extras) {
    traceAnalytics_ = std::make_unique<engine::TraceAnalytics>(trace_);
    analytics_.Add(fileAnalytics_.get());
    analytics_.Add(traceAnalytics_.get());
    for (engine::Analytics* sink : extras.analytics) analytics_.Add(sink);

    runtime_ = std::make_unique<engine::Runtime>(
        engine::RuntimeServices{store_.get(), &analytics_, &trace_, settings_.get(), stats_.get()}, seed_, options_.scenesBefore);
    runtime_->SetScreen(screen_);
    game::ApplySettings();
    runtime_->pointer().onRouted = [this](const engine::PointerInput& in) {
        if (recorder_) recorder_->Pointer(frameTime_, in);
        if (raceLevel_) race_.Pointer(raceClock_, in);
    };
    game::RegisterGameScenes(*runtime_, levels_, [this](const game::LevelScene& built) { built_ = built; });
    if (ghostRace_) {
        const game::LevelData ghostLevel = game::GhostLevel(*game::FindLevel(levels_, OptionsLevel()));
        runtime_->AddScene(game::LevelSceneName(OptionsLevel()), [this, ghostLevel](engine::Scene& scene) {
            const game::LevelScene built = game::BuildLevelScene(scene, ghostLevel);
            game::AddGhostRival(scene, built, ghostLevel.ai.x, ghostRace_, [this](const game::GhostEvent& e) { OnGhostEvent(e); });
            built_ = built;
        });
    }
    // Registered before any scene's listeners, so the outcome is taken before they run. Raises are
    // observed only when something records them.
    game::EventManager::OnLevelSuccess.Register<&Session::LevelSucceeded>(this);
    game::EventManager::OnLevelFail.Register<&Session::LevelFailed>(this);
    game::EventManager::OnGameStart.Register<&Session::RaceStarted>(this);
    game::EventManager::OnLevelEnd.Register<&Session::RaceFinished>(this);
    if (trace_.IsRecording())
        game::EventManager::SetRaiseObserver([this](const char* event, const std::string& payload) { OnRaise(event, payload); });
    runtime_->onSceneOpened = [this](const std::string& name) { OnSceneOpened(name); };
}

void Session::MakeBot() {
    tools::AutoplaySettings bot;
    if (auto pace = tools::PaceNamed(options_.pace)) bot.pace = *pace;
    // A time asked for is the time taken, every word.
    if (options_.think >= 0) {
        bot.pace.thinkSeconds = options_.think;
        bot.pace.thinkSpread = 0;
    }
    if (options_.perLetter >= 0) {
        bot.pace.secondsPerLetter = options_.perLetter;
        bot.pace.wordSeconds = 0;
    }
    bot.missRate = options_.missRate;
    bot.pressRestart = options_.games > 1;
    bot.seed = seed_;
    bot_ = std::make_unique<tools::AutoplayBot>("", bot);
}

void Session::Begin() {
    const Options& options = options_;
    trace_.Write().Add("seed", seed_);
    if (store_->setAside()) trace_.Write().Add("kept", *store_->setAside()).Add("store", "damaged");
    if (settings_->setAside()) trace_.Write().Add("kept", *settings_->setAside()).Add("settings", "damaged");
    if (stats_->setAside()) trace_.Write().Add("kept", *stats_->setAside()).Add("stats", "damaged");
    // A chosen level plays as if the store named it (the caption, the report, the AI's pace), but
    // the stored progress is not taken back: a win stores the larger of it and the next level.
    // A generated level plays apart from the progress (see PlayAside): nothing of it is assumed.
    if (options.level > 0 && !OptionsLevel().IsGenerated())
        store_->Assume(game::kCurrentLevelKey.name, options.progress ? options.progress : options.level);
    runtime_->LoadScene(OptionsLevel().IsLevel() ? game::LevelSceneName(OptionsLevel()) : game::kLoaderScene);
}

void Session::CheckFiles(const std::string& content, const std::string& settings, const std::string& analytics) const {
    using Use = RunFile::Use;
    std::vector<RunFile> files{{options_.store.empty() ? "the progress store" : "--store", storePath_, Use::Written},
                               {options_.settings.empty() ? "the settings file" : "--settings", settings, Use::Written},
                               {options_.analytics.empty() ? "the analytics file" : "--analytics", analytics, Use::Written},
                               {"the stats file", StatsPath(storePath_), Use::Written}};
    const auto add = [&files](const char* name, const std::string& path, Use use) {
        if (!path.empty()) files.push_back({name, path, use});
    };
    add("--trace", options_.trace, Use::Written);
    add("--record", options_.record, Use::Written);
    add("--screenshot", options_.screenshot, Use::Written);
    add("--framing-stats", options_.framingStats, Use::Written);
    add("--script", options_.script, Use::Read);
    if (options_.ghost != "best") add("--ghost", options_.ghost, Use::Read);
    add("--font", options_.font, Use::Read);
    for (const auto& level : levels_) {
        if (!level.id().IsGenerated()) add("level file", game::LevelFilePath(content, level.number), Use::Read);
        // A win replaces its level's kept run, which --script and --ghost may be reading.
        add("kept run", BestRunFile(level.id()), Use::Replaced);
    }
    if (const std::string clash = FindSharedFile(files); !clash.empty()) throw SessionError(clash);
}

Session::~Session() {
    game::EventManager::SetRaiseObserver({});
    game::EventManager::OnLevelSuccess.Remove<&Session::LevelSucceeded>(this);
    game::EventManager::OnLevelFail.Remove<&Session::LevelFailed>(this);
    game::EventManager::OnGameStart.Remove<&Session::RaceStarted>(this);
    game::EventManager::OnLevelEnd.Remove<&Session::RaceFinished>(this);
    runtime_.reset();
    trace_.Flush();
}

void Session::OnRaise(const char* event, const std::string& payload) {
    // The payload is JSON text already: it goes into the line as it stands.
    engine::Trace::Line line = trace_.Write();
    line.Add("event", event);
    if (!payload.empty()) line.AddJson("payload", payload);
}

void Session::Decide(Outcome outcome) {
    if (decided_ != Outcome::None) return;
    decided_ = outcome;
    decidedAt_ = runtime_->time();
    if (auto* gm = game::GameManager::Instance()) diamonds_ = gm->bonuscoins;
}

void Session::LevelSucceeded() {
    Decide(Outcome::Won);
    // Kept after the frame, once its progress is on the disk: a nearly full disk keeps the win first.
    if (!raceLevel_ || !raceStartedAt_ || !raceFinishedAt_) return;
    wonRun_ = race_.script();
    wonRun_->recorded->finish = *raceFinishedAt_ - *raceStartedAt_;
}

void Session::OfferSaveRace() {
    if (!saveRace_) return;
    const auto action = [this] { SaveRace(); };
    if (saveRaceInSettings_) {
        engine::GameObject* control = level_.settingsSaveRace.Get();
        if (game::SettingsPanel* panel = control ? control->GetComponentInParent<game::SettingsPanel>() : nullptr) {
            control->GetComponent<game::ButtonAction>()->onClick = action;
            panel->offerSaveRace = true;
        }
        return;
    }
    for (const auto& control : level_.saveRaceControls) {
        control->GetComponent<game::ButtonAction>()->onClick = action;
        control->SetActive(true);
    }
}

void Session::SaveRace() {
    if (!saveRace_ || !raceLevel_) return;
    // Unlike a kept run, a saved race names its ghost: it replays against the rival it was raced with.
    Script race = race_.script();
    race.recorded->ghost = rivalLink_;
    saveRace_(RecordText(race));
}

void Session::OfferMapRaces() {
    const engine::GameObject* holder = level_.levelMap.Get();
    game::LevelMap* map = holder ? holder->GetComponent<game::LevelMap>() : nullptr;
    if (!map) return;
    // Generated levels are offered where the content has the words to make them of (the page's has
    // not yet); a race against a run leads to no other level.
    if (!ghostRace_ && std::filesystem::exists(content_ + "/" + game::kCommonWordsFile)) {
        map->playGenerated = [this](const game::LevelId& level) { OpenGenerated(level); };
        map->Refresh();
    }
    if (!raceBest_) return;
    map->raceBest = [race = raceBest_](int level) { race(level); };
    map->hasBest = [this](int level) { return std::filesystem::exists(BestRunFile(level)); };
}

void Session::OfferBestRun() {
    if (!raceLevel_ || !std::filesystem::exists(BestRunFile(*raceLevel_))) return;
    const game::LevelId level = *raceLevel_;
    const auto offer = [level](const engine::Ref<engine::GameObject>& control, const std::function<void(const game::LevelId&)>& action) {
        if (!control || !action) return;
        control->GetComponent<game::ButtonAction>()->onClick = [action, level] { action(level); };
        control->SetActive(true);
    };
    offer(level_.raceBestControl, raceBest_);
    offer(level_.challengeControl, challenge_);
}

void Session::PrepareGhost() {
    std::string text, name;
    if (!options_.ghostLink.empty()) {
        const GhostLinkRead link = ReadGhostLink(options_.ghostLink, SPELLRACE_VERSION);
        if (!link.recordText) throw SessionError(link.error);
        text = *link.recordText;
        name = "the challenge link";
    } else {
        name = options_.ghost;
        if (options_.ghost == "best") {
            if (!OptionsLevel().IsLevel()) throw SessionError("--ghost best needs --level N or --daily: the kept run of which level");
            name = BestRunPath(storePath_, OptionsLevel());
            if (!std::filesystem::exists(name))
                throw SessionError("there is no kept run of " + game::LevelName(OptionsLevel()) + " yet: win it once and its run is kept");
        }
        constexpr size_t kMaxRecordBytes = 16 << 20;
        std::string error;
        const auto file = engine::ReadTextFile(name, kMaxRecordBytes, error);
        if (!file) throw SessionError(name + ": " + error);
        text = *file;
    }
    try {
        const Script record = ParseGhostRecord(text, name);
        const RecordedGame& game = *record.recorded;
        if (OptionsLevel().IsLevel() && OptionsLevel() != game.id())
            throw SessionError(name + " is a run of " + game::LevelName(game.id()) + ", not of " + game::LevelName(OptionsLevel()));
        if (options_.dtGiven && options_.dt != game.dt)
            throw SessionError(name + " was played with --dt " + ExactDecimal(game.dt) + ", not --dt " + ExactDecimal(options_.dt));
        options_.level = game.level;
        options_.day = game.day;
        options_.dt = game.dt;
        // A friend's run of a generated level is raced on that level, made here as the friend's game made it.
        (void)MakeLevel(game.id());
        ghostRace_ = std::make_shared<const game::GhostRace>(RunGhostRace(record, levels_));
        rivalLink_ = MakeGhostLink(record);
    } catch (const ScriptError& e) {
        throw SessionError(e.what());
    } catch (const game::LevelFileError& e) {
        throw SessionError(e.what());
    }
}

const game::LevelData& Session::MakeLevel(const game::LevelId& id) {
    if (const game::LevelData* made = game::FindLevel(levels_, id)) return *made;
    if (!words_) words_ = game::WordList::Read(content_);
    game::LevelData level = id.day ? game::DailyLevel(*words_, game::ReadVouchedDays(content_ + "/" + game::kVouchedDaysFile), *id.day).level
                                   : game::EndlessLevel(*words_, id.number).level;
    if (runtime_)
        game::RegisterLevelScene(*runtime_, level, std::make_shared<const std::vector<game::LevelData>>(levels_),
                                 [this](const game::LevelScene& built) { built_ = built; });
    levels_.push_back(std::move(level));
    return levels_.back();
}

void Session::OpenGenerated(const game::LevelId& id) {
    try {
        (void)MakeLevel(id);
    } catch (const game::LevelFileError& e) {
        engine::LogWarning(std::string("The level cannot be made: ") + e.what());
        Announce("This level cannot be made: the game's word list is missing or damaged.");
        return;
    }
    runtime_->LoadScene(game::LevelSceneName(id));
}

void Session::OnGhostEvent(const game::GhostEvent& event) {
    engine::Trace::Line line = trace_.Write();
    line.Add("ghost", event.event);
    if (!event.key.empty()) line.Add("key", event.key);
}

void Session::RaceStarted() {
    if (!raceStartedAt_) raceStartedAt_ = raceClock_;
}

void Session::RaceFinished() {
    if (!raceFinishedAt_) raceFinishedAt_ = raceClock_;
}

std::string Session::BestRunFile(const game::LevelId& level) const { return BestRunPath(storePath_, level); }

const std::string& Session::SaveError() const { return store_->saveError().empty() ? stats_->saveError() : store_->saveError(); }

void Session::AfterSaves() {
    const std::string& unsaved = SaveError();
    if (wonRun_) {
        if (unsaved.empty()) KeepBestRun(*wonRun_);
        wonRun_.reset();
        OfferBestRun();
    }
    if (unsaved.empty() != unsavedShown_) return;
    unsavedShown_ = !unsaved.empty();
    // Progress that is not on the disk is lost when the game ends: a headless run ends here, a window
    // says so on screen and plays on (a later save that lands takes the notice away).
    if (unsavedShown_ && options_.headless) Fail(unsaved);
    ShowUnsaved();
}

void Session::ShowUnsaved() {
    if (engine::GameObject* notice = level_.unsavedNotice.Get()) notice->SetActive(unsavedShown_);
}

void Session::KeepBestRun(const Script& run) {
    std::string error;
    if (KeepIfFaster(BestRunFile(run.recorded->id()), run, error)) {
        if (run.recorded->day) KeepLatestDailyRuns(engine::FolderOf(BestRunFile(run.recorded->id())), game::kMaxStatsDays);
        if (writeBack_) writeBack_();
    } else if (!error.empty()) {
        engine::LogWarning("The best run cannot be kept: " + error);
    }
}
void Session::LevelFailed() { Decide(Outcome::Lost); }

void Session::OnSceneOpened(const std::string& name) {
    levelName_ = name;
    sceneOpenedAt_ = runtime_->time();
    if (sideways_) SetSideways(true);
    decided_ = shown_ = Outcome::None;
    diamonds_ = 0;
    // Another scene (the loader) leaves no level to play.
    level_ = built_.value_or(game::LevelScene{});
    built_.reset();
    if (unsavedShown_) ShowUnsaved();
    OfferSaveRace();
    OfferMapRaces();
    raceLevel_.reset();
    raceStartedAt_.reset();
    raceFinishedAt_.reset();
    const game::LevelData* played = nullptr;
    for (const auto& level : levels_)
        if (game::LevelSceneName(level.id()) == name) played = &level;
    if (played) raceLevel_ = played->id();
    // A generated level is made on the player's device: its digest shows it is the one every player races.
    if (played && played->id().IsGenerated()) {
        char digest[24];
        std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(played->textHash));
        trace_.Write().Add("generated", name).Add("levelHash", digest);
    }
    if (raceLevel_) {
        const engine::Screen& screen = runtime_->screen();
        // A kept run is the player's race alone: the ghost it may have raced stays out of it, so that
        // a run raced against a friend's stays as short as any other. It names what its level was
        // played after, so that it replays as a game begun in that level.
        // A generated level is raced at its own pace level, whatever the progress.
        const int progress = raceLevel_->IsGenerated() ? raceLevel_->number : game::ReadProgress(game::kCurrentLevelKey, 1);
        race_.Begin({.version = SPELLRACE_VERSION,
                     .seed = seed_,
                     .level = raceLevel_->number,
                     .day = raceLevel_->day,
                     .dt = options_.dt,
                     .games = 1,
                     .screenWidth = screen.width,
                     .screenHeight = screen.height,
                     .scenes = runtime_->scenesOpened() - 1,
                     .progress = progress == raceLevel_->number ? 0 : progress,
                     .finish = {},
                     .ghost = {}});
        raceOpenedFrame_ = runtime_->frame();
        raceFrames_ = 0;
        raceClock_ = 0;
    }
    if (bot_ && played) bot_->SetWords(played->words);
    if (raceLevel_ && !announcement_.empty()) Announce(std::move(announcement_));
}

void Session::Announce(std::string sentence) {
    announcement_ = std::move(sentence);
    const engine::GameObject* holder = level_.banner.Get();
    if (game::Banner* banner = holder ? holder->GetComponent<game::Banner>() : nullptr) {
        banner->Show(announcement_);
        announcement_.clear();
    }
}

void Session::Fail(const std::string& message) {
    if (!error_.empty()) return;
    error_ = message;
    std::fprintf(stderr, "spellrace: %s\n", message.c_str());
    trace_.Write().Add("error", message);
}

void Session::BeforeFrame(double t) {
    frameTime_ = t;
    // The level's clock adds the frames as a game's own clock does, so its times are that game's.
    for (; raceFrames_ < runtime_->frame() - raceOpenedFrame_; ++raceFrames_) raceClock_ += options_.dt;
    if (bot_) bot_->Tick(*runtime_, level_);
    if (const auto error = script_.Play(t, *runtime_, level_)) Fail(*error);
    // The screen this frame plays on, as the window or a script left it, before any of its points.
    if (recorder_) recorder_->Screen(t, runtime_->screen());
    if (raceLevel_) race_.Screen(raceClock_, runtime_->screen());
}

bool Session::AfterFrame() {
    // A paused frame took no keys: only those of a frame that ran are the player's.
    if (!runtime_->paused())
        for (const std::string& key : runtime_->keysThisFrame()) {
            if (recorder_) recorder_->Key(frameTime_, key);
            if (raceLevel_) race_.Key(raceClock_, key);
        }
    AfterSaves();
    // A trace is a bug report: what a frame wrote is on disk even if the next one crashes.
    FlushOutputs();
    if (!error_.empty()) return false;
    if (options_.headless && runtime_->paused()) {
        engine::LogInfo("The game is paused and no input is left to resume it");
        return false;
    }
    if (shown_ == Outcome::None && decided_ != Outcome::None) {
        const engine::GameObject* view = (decided_ == Outcome::Won ? level_.winView : level_.loseView).Get();
        if (view && view->activeInHierarchy()) {
            shown_ = decided_;
            trace_.Write().Add("diamonds", diamonds_).Add("level", levelName_).Add("outcome", shown_ == Outcome::Won ? "win" : "lose");
            ++gamesDone_;
        }
    }
    // A headless run ends with its outcome; a window stays open for the restart control unless told.
    const bool stopAtOutcome = options_.until != Until::None || (options_.headless && (options_.autoplay || options_.seconds < 0));
    if (stopAtOutcome && shown_ != Outcome::None && gamesDone_ >= options_.games) return false;
    if (!options_.headless && options_.seconds < 0) return true;
    // Without --seconds the cap guards each scene, so a run of many games is not cut short.
    const double played = options_.seconds >= 0 ? runtime_->time() : runtime_->time() - sceneOpenedAt_;
    const double limit = options_.seconds >= 0 ? options_.seconds : kHeadlessCapSeconds;
    if (played >= limit - 1e-9) {
        timedOut_ = options_.until != Until::None || options_.seconds < 0;
        return false;
    }
    return true;
}

int Session::RunHeadless() {
    while (true) {
        BeforeFrame(runtime_->time());
        runtime_->Step(options_.dt);
        if (!options_.framingStats.empty()) framingStats_.Count(runtime_->scene());
        if (!AfterFrame()) break;
    }
    if (!options_.framingStats.empty() && !framingStats_.Write(options_.framingStats))
        Fail("cannot write the framing figures to " + options_.framingStats);
    FlushOutputs();
    return Status();
}

void Session::FlushOutputs() {
    trace_.Flush();
    // A trace that lost lines is no bug report, a record that did replays another game: the run says
    // so once and ends as an error.
    const auto check = [this](const char* what, const std::string& path, const std::string& why) {
        if (!why.empty()) Fail(std::string("cannot write the ") + what + " file " + path + " (" + why + ")");
    };
    check("trace", options_.trace, trace_.writeError());
    if (recorder_) check("record", options_.record, recorder_->writeError());
}

void Session::Pause(bool toggle) {
    game::PauseMenu* menu = game::PauseMenu::Find();
    if (!menu) return;
    if (toggle)
        menu->TogglePause();
    else
        menu->Pause();
}

void Session::SetSideways(bool sideways) {
    sideways_ = sideways;
    if (game::TurnPhoneNotice* notice = game::TurnPhoneNotice::Find()) notice->Show(sideways);
    if (sideways) Pause(false);
}

void Session::ToggleSound() {
    if (game::PauseMenu* menu = game::PauseMenu::Find())
        menu->ToggleSound();
    else
        game::ToggleSetting(game::Setting::Sound);
}

int Session::Status() const {
    if (!error_.empty() || !SaveError().empty()) return kExitError;
    if (shown_ == Outcome::Won) return kExitWon;
    if (shown_ == Outcome::Lost) return kExitLost;
    return timedOut_ ? kExitTimedOut : kExitWon;
}

std::string Session::Summary() const {
    // Until an outcome is decided the count is the level's so far (a run cut short by time).
    int diamonds = diamonds_;
    if (decided_ == Outcome::None)
        if (const auto* gm = game::GameManager::Instance()) diamonds = gm->bonuscoins;
    char buf[256];
    std::snprintf(buf, sizeof buf, "%s %s diamonds=%d time=%.2fs seed=%llu", levelName_.empty() ? "-" : levelName_.c_str(),
                  shown_ == Outcome::None && Status() == kExitWon ? "ran" : OutcomeName(Status()), diamonds,
                  shown_ != Outcome::None ? decidedAt_ : runtime_->time(), static_cast<unsigned long long>(seed_));
    return buf;
}

}  // namespace app
