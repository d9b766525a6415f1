// A session wires every observer before the first scene opens, so the trace holds the whole run:
// the seed, scene openings, every bus raise, store writes and saves, reports, log lines, the outcome.
#include "app/Session.h"

#include "app/BestRuns.h"
#include "app/OutsideErrors.h"
#include "app/StatsFile.h"
#include "engine/scene/object.h"
#include "game/core/ButtonAction.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelChoice.h"
#include "game/core/PlayerStats.h"
#include "game/core/Progress.h"
#include "game/core/Settings.h"
#include "game/ghost/GhostScene.h"
#include "game/level/GameScenes.h"
#include "game/level/LevelCheck.h"
#include "game/ui/Banner.h"
#include "game/ui/LevelMap.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/TurnPhoneNotice.h"
#include "tools/autoplay/AutoplayBot.h"

#include <cstdio>
#include <filesystem>
#include <random>

namespace app {

using nlohmann::json;

namespace {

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

Result<std::unique_ptr<Session>> Session::Open(const Options& options, const SessionExtras& extras) {
    auto inputs = InputChecker(options).Check(extras.levels);
    if (!inputs) return inputs.failure();
    std::unique_ptr<Session> session(new Session(std::move(*inputs), extras));
    if (auto started = session->Start(); !started) return started.failure();
    return session;
}

Session::Session(RunInputs inputs, const SessionExtras& extras) : in_(std::move(inputs)), extras_(extras) {
    extras_.levels.clear();  // the run's levels are in_.levels
    seed_ = in_.options.seed ? *in_.options.seed : std::random_device{}() % 1000000000u;
}

Result<> Session::Start() {
    if (auto opened = OpenOutputs(); !opened) return opened;
    game::WarnOfPlayedProblems(in_.levels);  // once the log reaches the trace and the console
    if (auto opened = OpenStores(); !opened) return opened;
    MakeRuntime();
    if (in_.options.autoplay) MakeBot();
    Begin();
    return Done();
}

Result<> Session::OpenOutputs() {
    // A run refused at one of its outputs (a FIFO nobody reads, a folder that is missing) takes back
    // the files it made for the others, so that it leaves nothing behind.
    std::vector<std::string> made;
    for (const std::string& path : {in_.options.trace, in_.options.record, in_.analyticsPath}) {
        std::error_code error;
        if (!path.empty() && !std::filesystem::exists(std::filesystem::symlink_status(path, error)))
            made.push_back(path);
    }
    auto opened = OpenEachOutput();
    if (!opened)
        for (const std::string& path : made) {
            std::error_code error;
            if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error)))
                std::filesystem::remove(path, error);
        }
    return opened;
}

Result<> Session::OpenEachOutput() {
    const Options& options = in_.options;
    // The outputs open before the stores: a FIFO nobody reads is refused before a store is held.
    std::string why;
    if (!options.trace.empty() && !trace_.Open(options.trace, why))
        return Failure{"cannot write the trace file " + options.trace + " (" + why + ")"};
    if (!options.quiet) trace_.SetListener(PrintLine);
    if (!options.record.empty()) {
        const RecordedGame game{.version = SPELLRACE_VERSION,
                                .seed = seed_,
                                .level = options.level,
                                .day = options.day,
                                .dt = options.dt,
                                .games = options.games,
                                .screenWidth = in_.screen.width,
                                .screenHeight = in_.screen.height,
                                .scenes = options.scenesBefore,
                                .progress = options.progress,
                                .finish = {},
                                .ghost = in_.rivalLink};
        if (auto opened = records_.OpenFile(options.record, game); !opened) return opened;
    }
    fileAnalytics_ = std::make_unique<engine::FileAnalytics>(in_.analyticsPath);
    if (!fileAnalytics_->Open(why))
        return Failure{"cannot write the analytics file " + in_.analyticsPath + " (" + why + ")"};

    logSink_ = std::make_unique<engine::LogSinkScope>([this](engine::LogLevel level, std::string_view text) {
        trace_.Write().Add("log", engine::LogLevelName(level)).Add("text", text);
        if (in_.options.quiet && level != engine::LogLevel::Info)
            std::fprintf(stderr, "%s: %.*s\n", engine::LogLevelName(level), int(text.size()), text.data());
    });
    return Done();
}

Result<> Session::OpenStores() {
    if (auto held = Guarded([this]() -> Result<> {
            store_ = std::make_unique<engine::ProgressStore>(in_.storePath);
            return Done();
        });
        !held)
        return held;
    store_->SetObserver({[this](const std::string& key, int32_t value) {
                             trace_.Write().Add("key", key).Add("store", "set").Add("value", value);
                         },
                         [this] { trace_.Write().Add("store", "save"); }});
    store_->SetWriteBack(extras_.writeBack);
    // The stats beside the progress are saved only where the progress is; the settings are the
    // player's, not the game's progress: their own file, their own trace lines. Every game shares
    // them, so no game holds them.
    if (auto opened = Guarded([this]() -> Result<> {
            stats_ = OpenStats(StatsPath(in_.storePath), store_->saving());
            settings_ = std::make_unique<engine::ProgressStore>(in_.settingsPath, "settings file",
                                                                engine::ProgressStore::Access::Shared);
            return Done();
        });
        !opened)
        return opened;
    stats_->SetWriteBack(extras_.writeBack);
    // A switch is traced; a lesson the game marks as taught there is not, since it changes no game.
    settings_->SetObserver({[this](const std::string& key, int32_t value) {
                                if (game::IsSettingKey(key)) trace_.Write().Add("setting", key).Add("value", value);
                            },
                            {}});
    settings_->SetWriteBack(extras_.writeBack);
    return Done();
}

void Session::MakeRuntime() {
    traceAnalytics_ = std::make_unique<engine::TraceAnalytics>(trace_);
    analytics_.Add(fileAnalytics_.get());
    analytics_.Add(traceAnalytics_.get());
    for (engine::Analytics* sink : extras_.analytics) analytics_.Add(sink);

    runtime_ = std::make_unique<engine::Runtime>(
        engine::RuntimeServices{store_.get(), &analytics_, &trace_, settings_.get(), stats_.get()}, seed_,
        in_.options.scenesBefore);
    runtime_->SetScreen(in_.screen);
    game::ApplySettings();
    runtime_->pointer().onRouted = [this](const engine::PointerInput& in) { records_.Pointer(in); };
    game::RegisterGameScenes(*runtime_, in_.levels, [this](const game::LevelScene& built) { built_ = built; });
    if (in_.ghostRace) {
        const game::LevelData ghostLevel = game::GhostLevel(*game::FindLevel(in_.levels, in_.level()));
        runtime_->AddScene(game::LevelSceneName(in_.level()), [this, ghostLevel](engine::Scene& scene) {
            const game::LevelScene built = game::BuildLevelScene(scene, ghostLevel);
            game::AddGhostRival(scene, built, ghostLevel.ai.x, in_.ghostRace,
                                [this](const game::GhostEvent& e) { OnGhostEvent(e); });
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
        game::EventManager::SetRaiseObserver(
            [this](const char* event, const std::string& payload) { OnRaise(event, payload); });
    runtime_->onSceneOpened = [this](const std::string& name) { OnSceneOpened(name); };
}

void Session::MakeBot() {
    const Options& options = in_.options;
    tools::AutoplaySettings bot;
    if (auto pace = tools::PaceNamed(options.pace)) bot.pace = *pace;
    // A time asked for is the time taken, every word.
    if (options.think >= 0) {
        bot.pace.thinkSeconds = options.think;
        bot.pace.thinkSpread = 0;
    }
    if (options.perLetter >= 0) {
        bot.pace.secondsPerLetter = options.perLetter;
        bot.pace.wordSeconds = 0;
    }
    bot.missRate = options.missRate;
    bot.pressRestart = options.games > 1;
    bot.seed = seed_;
    bot_ = std::make_unique<tools::AutoplayBot>("", bot);
}

void Session::Begin() {
    const Options& options = in_.options;
    trace_.Write().Add("seed", seed_);
    if (store_->setAside()) trace_.Write().Add("kept", *store_->setAside()).Add("store", "damaged");
    if (settings_->setAside()) trace_.Write().Add("kept", *settings_->setAside()).Add("settings", "damaged");
    if (stats_->setAside()) trace_.Write().Add("kept", *stats_->setAside()).Add("stats", "damaged");
    // A chosen level plays as if the store named it (the caption, the report, the AI's pace), but
    // the stored progress is not taken back: a win stores the larger of it and the next level.
    // A generated level plays apart from the progress (see PlayAside): nothing of it is assumed.
    if (options.level > 0 && !in_.level().IsGenerated())
        store_->Assume(game::kCurrentLevelKey.name, options.progress ? options.progress : options.level);
    runtime_->LoadScene(in_.level().IsLevel() ? game::LevelSceneName(in_.level()) : game::kLoaderScene);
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

void Session::Decide(OutcomeTracker::Outcome outcome) {
    if (outcome_.decided()) return;
    const auto* gm = game::GameManager::Instance();
    outcome_.Decide(outcome, runtime_->time(), gm ? gm->bonuscoins : 0);
}

void Session::LevelSucceeded() {
    Decide(OutcomeTracker::Outcome::Won);
    // Kept after the frame, once its progress is on the disk: a nearly full disk keeps the win first.
    records_.Won();
}

void Session::LevelFailed() { Decide(OutcomeTracker::Outcome::Lost); }

void Session::OfferSaveRace() {
    if (!extras_.saveRace) return;
    const auto action = [this] { SaveRace(); };
    if (extras_.saveRaceInSettings) {
        engine::GameObject* control = level_.settingsSaveRace.Get();
        if (game::SettingsPanel* panel = control ? control->GetComponentInParent<game::SettingsPanel>() : nullptr) {
            control->Require<game::ButtonAction>().onClick = action;
            panel->offerSaveRace = true;
        }
        return;
    }
    for (const auto& control : level_.saveRaceControls) {
        control->Require<game::ButtonAction>().onClick = action;
        control->SetActive(true);
    }
}

void Session::SaveRace() {
    if (!extras_.saveRace || !records_.level()) return;
    // Unlike a kept run, a saved race names its ghost: it replays against the rival it was raced with.
    Script race = records_.race();
    race.recorded->ghost = in_.rivalLink;
    extras_.saveRace(RecordText(race));
}

void Session::OfferMapRaces() {
    const engine::GameObject* holder = level_.levelMap.Get();
    game::LevelMap* map = holder ? holder->GetComponent<game::LevelMap>() : nullptr;
    if (!map) return;
    // Generated levels are offered where the content has the words to make them of (the page's has
    // not yet); a race against a run leads to no other level.
    if (!in_.ghostRace && std::filesystem::exists(in_.content + "/" + game::kCommonWordsFile)) {
        map->playGenerated = [this](const game::LevelId& level) { OpenGenerated(level); };
        map->Refresh();
    }
    if (!extras_.raceBest) return;
    map->raceBest = [race = extras_.raceBest](int level) { race(level); };
    map->hasBest = [this](int level) { return std::filesystem::exists(BestRunFile(level)); };
}

void Session::OfferBestRun() {
    if (!records_.level() || !std::filesystem::exists(BestRunFile(*records_.level()))) return;
    const game::LevelId level = *records_.level();
    const auto offer = [level](const engine::Ref<engine::GameObject>& control,
                               const std::function<void(const game::LevelId&)>& action) {
        if (!control || !action) return;
        control->Require<game::ButtonAction>().onClick = [action, level] { action(level); };
        control->SetActive(true);
    };
    offer(level_.raceBestControl, extras_.raceBest);
    offer(level_.challengeControl, extras_.challenge);
}

void Session::OnGhostEvent(const game::GhostEvent& event) {
    engine::Trace::Line line = trace_.Write();
    line.Add("ghost", event.event);
    if (!event.key.empty()) line.Add("key", event.key);
}

std::string Session::BestRunFile(const game::LevelId& level) const { return BestRunPath(in_.storePath, level); }

void Session::OpenGenerated(const game::LevelId& id) {
    const size_t before = in_.levels.size();
    const auto made = in_.MakeLevel(id);
    if (!made) {
        engine::LogWarning("The level cannot be made: " + made.why());
        Announce("This level cannot be made: the game's word list is missing or damaged.");
        return;
    }
    // A level made now joins the runtime's scenes beside the levels made before it.
    if (in_.levels.size() > before)
        game::RegisterLevelScene(
            *runtime_, in_.levels.back(),
            std::make_shared<const std::vector<game::LevelData>>(in_.levels.begin(), in_.levels.end() - 1),
            [this](const game::LevelScene& built) { built_ = built; });
    runtime_->LoadScene(game::LevelSceneName(id));
}

const std::string& Session::SaveError() const {
    return store_->saveError().empty() ? stats_->saveError() : store_->saveError();
}

void Session::AfterSaves() {
    const std::string& unsaved = SaveError();
    if (auto won = records_.TakeWon()) {
        if (unsaved.empty()) KeepBestRun(*won);
        OfferBestRun();
    }
    if (unsaved.empty() != unsavedShown_) return;
    unsavedShown_ = !unsaved.empty();
    // Progress that is not on the disk is lost when the game ends: a headless run ends here, a window
    // says so on screen and plays on (a later save that lands takes the notice away).
    if (unsavedShown_ && in_.options.headless) outcome_.Fail(unsaved);
    ShowUnsaved();
}

void Session::ShowUnsaved() {
    if (engine::GameObject* notice = level_.unsavedNotice.Get()) notice->SetActive(unsavedShown_);
}

void Session::KeepBestRun(const Script& run) {
    const auto kept = KeepIfFaster(BestRunFile(run.recorded->id()), run);
    if (kept && *kept) {
        if (run.recorded->day)
            KeepLatestDailyRuns(engine::FolderOf(BestRunFile(run.recorded->id())), game::kMaxStatsDays);
        if (extras_.writeBack) extras_.writeBack();
    } else if (!kept) {
        engine::LogWarning("The best run cannot be kept: " + kept.why());
    }
}

void Session::OnSceneOpened(const std::string& name) {
    outcome_.SceneOpened(name, runtime_->time());
    if (sideways_) SetSideways(true);
    // Another scene (the loader) leaves no level to play.
    level_ = built_.value_or(game::LevelScene{});
    built_.reset();
    if (unsavedShown_) ShowUnsaved();
    OfferSaveRace();
    OfferMapRaces();
    const game::LevelData* played = nullptr;
    for (const auto& level : in_.levels)
        if (game::LevelSceneName(level.id()) == name) played = &level;
    // A generated level is made on the player's device: its digest shows it is the one every player races.
    if (played && played->id().IsGenerated()) {
        char digest[24];
        std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(played->textHash));
        trace_.Write().Add("generated", name).Add("levelHash", digest);
    }
    std::optional<RecordedGame> race;
    if (played) {
        const engine::Screen& screen = runtime_->screen();
        const game::LevelId id = played->id();
        // A kept run is the player's race alone: the ghost it may have raced stays out of it, so that
        // a run raced against a friend's stays as short as any other. It names what its level was
        // played after, so that it replays as a game begun in that level. A generated level is raced
        // at its own pace level, whatever the progress.
        const int progress = id.IsGenerated() ? id.number : game::ReadProgress(game::kCurrentLevelKey, 1);
        race = RecordedGame{.version = SPELLRACE_VERSION,
                            .seed = seed_,
                            .level = id.number,
                            .day = id.day,
                            .dt = in_.options.dt,
                            .games = 1,
                            .screenWidth = screen.width,
                            .screenHeight = screen.height,
                            .scenes = runtime_->scenesOpened() - 1,
                            .progress = progress == id.number ? 0 : progress,
                            .finish = {},
                            .ghost = {}};
    }
    records_.SceneOpened(std::move(race), runtime_->frame());
    if (bot_ && played) bot_->SetWords(played->words);
    if (played && !in_.announcement.empty()) Announce(std::move(in_.announcement));
}

void Session::Announce(std::string sentence) {
    in_.announcement = std::move(sentence);
    const engine::GameObject* holder = level_.banner.Get();
    if (game::Banner* banner = holder ? holder->GetComponent<game::Banner>() : nullptr) {
        banner->Show(in_.announcement);
        in_.announcement.clear();
    }
}

void Session::BeforeFrame(double t) {
    if (bot_) bot_->Tick(*runtime_, level_);
    if (auto played = in_.script.Play(t, *runtime_, level_); !played) outcome_.Fail(played.why());
    records_.BeforeFrame(t, runtime_->frame(), in_.options.dt, runtime_->screen());
}

bool Session::AfterFrame() {
    // A paused frame took no keys: only those of a frame that ran are the player's.
    if (!runtime_->paused()) records_.Keys(runtime_->keysThisFrame());
    AfterSaves();
    // A trace is a bug report: what a frame wrote is on disk even if the next one crashes.
    FlushOutputs();
    if (outcome_.failed()) return false;
    if (in_.options.headless && runtime_->paused()) {
        engine::LogInfo("The game is paused and no input is left to resume it");
        return false;
    }
    outcome_.NoteShown(level_);
    return outcome_.GoesOn(runtime_->time());
}

int Session::RunHeadless() {
    const Options& options = in_.options;
    while (true) {
        BeforeFrame(runtime_->time());
        runtime_->Step(options.dt);
        if (!options.framingStats.empty()) framingStats_.Count(runtime_->scene());
        if (!AfterFrame()) break;
    }
    if (!options.framingStats.empty() && !framingStats_.Write(options.framingStats))
        outcome_.Fail("cannot write the framing figures to " + options.framingStats);
    FlushOutputs();
    return Status();
}

void Session::FlushOutputs() {
    trace_.Flush();
    // A trace that lost lines is no bug report, a record that did replays another game: the run says
    // so once and ends as an error.
    const auto check = [this](const char* what, const std::string& path, const std::string& why) {
        if (!why.empty()) outcome_.Fail(std::string("cannot write the ") + what + " file " + path + " (" + why + ")");
    };
    check("trace", in_.options.trace, trace_.writeError());
    check("record", in_.options.record, records_.fileWriteError());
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

int Session::Status() const { return outcome_.Status(SaveError().empty()); }

std::string Session::Summary() const {
    const auto* gm = outcome_.decided() ? nullptr : game::GameManager::Instance();
    return outcome_.Summary(runtime_->time(), gm ? std::optional<int>(gm->bonuscoins) : std::nullopt, seed_,
                            SaveError().empty());
}

}  // namespace app
