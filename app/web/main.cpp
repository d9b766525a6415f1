// The game's page: the options come from the page's address (see web/pre.js), the progress, the
// stats, the settings, the analytics file and the record of the last race live in the
// IndexedDB-backed folder /data, the levels and the font are preloaded into /content and /font.ttf.
// The start is a few steps, each a task of the page's own (the level files one by one, the session,
// then the window), so the browser draws and answers between them; everything the frames use is held
// here, off main's stack, and main returns once the first step is scheduled.
#include "app/GhostLink.h"
#include "app/Options.h"
#include "app/OutsideErrors.h"
#include "app/Session.h"
#include "app/StatsFile.h"
#include "engine/core/json_text.h"
#include "engine/services/analytics.h"
#include "engine/services/haptics.h"
#include "engine/store/progress_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "frontend/Window.h"
#include "game/core/Days.h"
#include "game/core/Progress.h"
#include "game/ghost/GhostRunner.h"
#include "game/input/PadDots.h"
#include "game/level/LevelData.h"
#include "game/ui/Banner.h"
#include "game/ui/LevelMap.h"
#include "game/ui/LooksPanel.h"

#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kDataDir = "/data";  ///< mounted on IndexedDB before main runs

std::unique_ptr<app::Session> gSession;
/// The analytics reports on the browser console, one JSON object per line as in the file.
engine::FileAnalytics gConsoleAnalytics("/dev/stdout");

/// The browser's vibration call, where the phone has one.
class BrowserHaptics final : public engine::Haptics {
public:
    void Vibrate(int milliseconds) override {
        EM_ASM(
            {
                if (navigator.vibrate) navigator.vibrate($0);
            },
            milliseconds);
    }
};
BrowserHaptics gHaptics;

/// IndexedDB may hand back a folder where the game keeps one of its files (a record a broken write or
/// another program left), which would stop the game at every visit: it is set aside as a damaged
/// store is, and the game starts without it.
void SetAsideFolder(const std::string& file) {
    std::error_code ec;
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(file, ec))) return;
    const std::string aside = engine::SetAside(file, ec);
    if (!ec)
        std::fprintf(stderr, "spellrace: %s is a folder; kept as %s; starting without it\n", file.c_str(),
                     aside.c_str());
}

void ShowError(const std::string& message) {
    std::fprintf(stderr, "spellrace: %s\n", message.c_str());
    EM_ASM(
        {
            if (Module.showError) Module.showError(UTF8ToString($0));
        },
        message.c_str());
}

/// Appends the screen's size in drawn pixels to a reply's JSON object: "height" and "width".
void AppendScreen(std::string& j) {
    const engine::Screen screen = gSession ? gSession->runtime().screen() : engine::Screen{};
    engine::AppendJsonKey(j, "height");
    engine::AppendJsonNumber(j, int64_t{screen.height});
    engine::AppendJsonKey(j, "width");
    engine::AppendJsonNumber(j, int64_t{screen.width});
}

/// Appends `"key":` and the number, or null when there is none.
void AppendField(std::string& j, const char* key, std::optional<double> value) {
    engine::AppendJsonKey(j, key);
    if (value)
        engine::AppendJsonNumber(j, *value);
    else
        j += "null";
}

/// Appends "x" and "y": the middle of the first of `controls` shown now, in drawn pixels from the
/// bottom left; both null while none shows.
void AppendShownPoint(std::string& j, const std::vector<engine::Ref<engine::GameObject>>& controls) {
    std::optional<engine::Vec2> at;
    for (const auto& control : controls)
        if (control && control->activeInHierarchy()) {
            at = control->GetComponent<engine::RectTransform>()->ScreenCentre();
            break;
        }
    AppendField(j, "x", at ? std::optional<double>(at->x) : std::nullopt);
    AppendField(j, "y", at ? std::optional<double>(at->y) : std::nullopt);
}

}  // namespace

// The replies below are JSON objects written key by key (engine/core/json_text.h): no document is
// built to print one.

/// For whoever drives the page from outside (a test, an automation tool) as a finger would: the touch
/// gesture that spells `word` over the pad as it is on screen now, as JSON
/// {"width", "height", "steps": [{"kind": "down"|"move"|"up", "x", "y", "at", "dot"}]} in drawn pixels
/// from the bottom left and seconds from the gesture's start, "dot" the letter of the dot under the
/// step if any; {"steps": null} when the pad cannot spell it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* SpellraceGesture(const char* word) {
    static std::string reply;
    const std::vector<game::PadDot> dots =
        gSession ? game::VisibleLetterDots(gSession->level().padDots) : std::vector<game::PadDot>{};
    const auto steps = gSession ? game::SpellGesture(dots, word, 0.15) : std::nullopt;
    reply = "{";
    AppendScreen(reply);
    engine::AppendJsonKey(reply, "steps");
    if (!steps) {
        reply += "null";
    } else {
        reply += '[';
        for (const auto& s : *steps) {
            if (reply.back() != '[') reply += ',';
            reply += '{';
            AppendField(reply, "at", s.at);
            const game::PadDot* under = nullptr;
            for (const auto& d : dots)
                if (d.Takes(s.screen)) under = &d;
            engine::AppendJsonKey(reply, "dot");
            if (under)
                engine::AppendJsonString(reply, under->letter);
            else
                reply += "null";
            engine::AppendJsonKey(reply, "kind");
            engine::AppendJsonString(reply, s.kind == game::PointerStep::Kind::Down ? "down"
                                            : s.kind == game::PointerStep::Kind::Up ? "up"
                                                                                    : "move");
            AppendField(reply, "x", s.screen.x);
            AppendField(reply, "y", s.screen.y);
            reply += '}';
        }
        reply += ']';
    }
    reply += '}';
    return reply.c_str();
}

/// For the same drivers: the pad's letter dots as they are on screen now, as JSON {"width", "height",
/// "dots": [{"letter", "x", "y", "halfWidth", "halfHeight"}]} in drawn pixels from the bottom left.
extern "C" EMSCRIPTEN_KEEPALIVE const char* SpellracePadDots() {
    static std::string reply;
    reply = "{";
    engine::AppendJsonKey(reply, "dots");
    reply += '[';
    if (gSession)
        for (const game::PadDot& d : game::VisibleLetterDots(gSession->level().padDots)) {
            if (reply.back() != '[') reply += ',';
            reply += '{';
            AppendField(reply, "halfHeight", d.halfSize.y);
            AppendField(reply, "halfWidth", d.halfSize.x);
            engine::AppendJsonKey(reply, "letter");
            engine::AppendJsonString(reply, d.letter);
            AppendField(reply, "x", d.screen.x);
            AppendField(reply, "y", d.screen.y);
            reply += '}';
        }
    reply += ']';
    AppendScreen(reply);
    reply += '}';
    return reply.c_str();
}

/// For the same drivers: where the "SAVE RACE" button shown now is, as JSON {"width", "height", "x", "y"}
/// in drawn pixels from the bottom left; x and y null while none shows (the menu, the race, and on a
/// touch screen everywhere but the settings over the paused race).
extern "C" EMSCRIPTEN_KEEPALIVE const char* SpellraceSaveRacePoint() {
    static std::string reply;
    std::vector<engine::Ref<engine::GameObject>> controls;
    if (gSession) {
        controls = gSession->level().saveRaceControls;
        controls.push_back(gSession->level().settingsSaveRace);
    }
    reply = "{";
    AppendScreen(reply);
    AppendShownPoint(reply, controls);
    reply += '}';
    return reply.c_str();
}

/// For the same drivers: where the win view's offers of the kept run are, as JSON {"width", "height",
/// "raceBest": {"x", "y"}, "challenge": {"x", "y"}}, each point's x and y null while it does not show.
extern "C" EMSCRIPTEN_KEEPALIVE const char* SpellraceOfferPoints() {
    static std::string reply;
    const game::LevelScene none;
    const game::LevelScene& level = gSession ? gSession->level() : none;
    reply = "{";
    engine::AppendJsonKey(reply, "challenge");
    reply += '{';
    AppendShownPoint(reply, {level.challengeControl});
    reply += '}';
    AppendScreen(reply);
    engine::AppendJsonKey(reply, "raceBest");
    reply += '{';
    AppendShownPoint(reply, {level.raceBestControl});
    reply += "}}";
    return reply.c_str();
}

/// For the same drivers: the level map's controls where they show, as JSON {"width", "height", "open": the
/// menu's button to it, "tiles": each level's tile, "raceBest": the "RACE YOUR BEST" beside each,
/// "close", "looks": the button to the looks panel, "runners" and "boxes": its swatches, "done"}, each
/// a point as SpellraceOfferPoints gives one.
extern "C" EMSCRIPTEN_KEEPALIVE const char* SpellraceMapPoints() {
    static std::string reply;
    const game::LevelScene none;
    const game::LevelScene& level = gSession ? gSession->level() : none;
    const engine::GameObject* holder = level.levelMap.Get();
    const game::LevelMap* map = holder ? holder->GetComponent<game::LevelMap>() : nullptr;
    const game::LooksPanel* looks = holder ? holder->GetComponentInChildren<game::LooksPanel>() : nullptr;
    const auto point = [](const engine::Ref<engine::GameObject>& control) {
        reply += '{';
        AppendShownPoint(reply, {control});
        reply += '}';
    };
    // The points of a list of controls, in its order.
    const auto points = [&](const char* key, const auto* list, auto control) {
        engine::AppendJsonKey(reply, key);
        reply += '[';
        if (list)
            for (const auto& item : *list) {
                if (reply.back() != '[') reply += ',';
                point(item.*control);
            }
        reply += ']';
    };
    reply = "{";
    points("boxes", looks ? &looks->boxes : nullptr, &game::LooksPanel::Swatch::button);
    engine::AppendJsonKey(reply, "close");
    point(map ? map->closeControl : engine::Ref<engine::GameObject>());
    engine::AppendJsonKey(reply, "done");
    point(looks ? looks->doneControl : engine::Ref<engine::GameObject>());
    AppendScreen(reply);
    engine::AppendJsonKey(reply, "looks");
    point(map ? map->looksControl : engine::Ref<engine::GameObject>());
    engine::AppendJsonKey(reply, "open");
    point(level.mapControl);
    points("raceBest", map ? &map->tiles : nullptr, &game::LevelMap::Tile::raceBest);
    points("runners", looks ? &looks->runners : nullptr, &game::LooksPanel::Swatch::button);
    points("tiles", map ? &map->tiles : nullptr, &game::LevelMap::Tile::button);
    reply += '}';
    return reply.c_str();
}

/// The text of a challenge link for the kept best run of `level` (what follows the page's "#"), or ""
/// when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* SpellraceGhostLink(int level) {
    static std::string reply;
    reply.clear();
    if (gSession && level > 0)
        if (const auto link = app::GhostLinkOfFile(gSession->BestRunFile(level))) reply = app::kGhostLinkKey + *link;
    return reply.c_str();
}

/// The text of a challenge link for the kept best run of the daily race of `date` ("YYYY-MM-DD"), or
/// "" when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* SpellraceDailyGhostLink(const char* date) {
    static std::string reply;
    reply.clear();
    if (const auto day = gSession ? game::DayNumber(date) : std::nullopt)
        if (const auto link = app::GhostLinkOfFile(gSession->BestRunFile(game::LevelId::Daily(*day))))
            reply = app::kGhostLinkKey + *link;
    return reply.c_str();
}

/// For the page: says `text` in the game's banner under the HUD (a link handed on to a friend).
extern "C" EMSCRIPTEN_KEEPALIVE void SpellraceSay(const char* text) {
    if (gSession) gSession->Announce(text);
}

/// For a test: the banner as it stands, {"text": its sentence, "shown": whether it shows now}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* SpellraceBanner() {
    static std::string reply;
    const game::Banner* banner = nullptr;
    if (const engine::GameObject* holder = gSession ? gSession->level().banner.Get() : nullptr)
        banner = holder->GetComponent<game::Banner>();
    reply = "{";
    engine::AppendJsonKey(reply, "shown");
    reply += banner && banner->Shown() ? "true" : "false";
    engine::AppendJsonKey(reply, "text");
    engine::AppendJsonString(reply, banner ? banner->text->text : "");
    reply += '}';
    return reply.c_str();
}

/// For a test: the ghost rival as it stands, {"word": the word shown above it, "played": frames played
/// back}; {"word": null} in a race against the AI.
extern "C" EMSCRIPTEN_KEEPALIVE const char* SpellraceGhost() {
    static std::string reply;
    const game::GhostRunner* ghost = nullptr;
    if (const engine::GameObject* ai = gSession ? gSession->level().aiRunner.Get() : nullptr)
        ghost = ai->GetComponent<game::GhostRunner>();
    reply = "{";
    engine::AppendJsonKey(reply, "played");
    engine::AppendJsonNumber(reply, int64_t{ghost ? ghost->played() : 0});
    engine::AppendJsonKey(reply, "word");
    if (!ghost) {
        reply += "null";
    } else {
        const engine::TextMesh* label = ghost->wordLabel.Get();
        engine::AppendJsonString(reply, label ? label->text : "");
    }
    reply += '}';
    return reply.c_str();
}

namespace {

/// The session of `options`; a rival that cannot be raced (a damaged link, one of a later version, no
/// kept run) is said in the game's banner and the normal game is played instead.
app::Result<std::unique_ptr<app::Session>> StartSession(app::Options options, const app::SessionExtras& extras) {
    auto session = app::Session::Open(options, extras);
    if (session || (options.ghost.empty() && options.ghostLink.empty())) return session;
    options.ghost.clear();
    options.ghostLink.clear();
    auto plain = app::Session::Open(options, extras);
    if (plain) (*plain)->Announce(session.why());
    return plain;
}

constexpr const char* kCannotDraw = "This browser cannot show the game: it cannot draw with WebGL2.";

/// What the page's start hands from one step to the next.
app::Options gOptions;
std::vector<game::LevelData> gLevels;  ///< read so far, in level order; handed to the session

/// The last step of the start: the window (the canvas's WebGL context, the renderer) and the frames.
void OpenWindow(void*) {
    engine::SetHaptics(&gHaptics);
    frontend::WindowOptions window;
    window.fontPath = gOptions.font;
    window.stepSeconds = gOptions.dt;
    window.onPause = [](bool toggle) { gSession->Pause(toggle); };
    window.onToggleSound = [] { gSession->ToggleSound(); };
    window.onSideways = [](bool sideways) { gSession->SetSideways(sideways); };
    window.onCannotDraw = [] { ShowError(kCannotDraw); };
    const int status = frontend::RunWindow(
        gSession->runtime(), window, [](double t) { gSession->BeforeFrame(t); },
        [] {
            // The page's splash stands over the loader's screen too, so the player sees one loading
            // screen: it goes with the first step that has opened a level, which the frame then draws.
            static bool levelShown = false;
            if (!levelShown && gSession->raceLevel()) {
                levelShown = true;
                EM_ASM({
                    if (Module.onLevelShown) Module.onLevelShown();
                });
            }
            if (gSession->AfterFrame()) return true;
            std::printf("%s\n", gSession->Summary().c_str());
            return false;
        });
    if (status != 0) ShowError(kCannotDraw);
}

/// The step after the levels: the session (the store, the loader scene).
void StartGame(void*) {
    app::SessionExtras extras;
    extras.levels = std::move(gLevels);
    extras.analytics.push_back(&gConsoleAnalytics);
    // "SAVE RACE" downloads the record of the race: from the pause overlay and the result views, or
    // on a touch screen from the settings opened over the pause overlay.
    extras.saveRace = [](const std::string& record) {
        EM_ASM({ Module.downloadRace(UTF8ToString($0)); }, record.c_str());
    };
    extras.saveRaceInSettings = EM_ASM_INT({ return window.matchMedia('(pointer: coarse)').matches ? 1 : 0; }) != 0;
    // The win view's offers of a kept run: the page opens its race, or shares its link.
    // A level goes to the page as its number, and a day's race as its date besides.
    extras.raceBest = [](const game::LevelId& level) {
        EM_ASM({ Module.raceBest($0, UTF8ToString($1)); }, level.number,
               level.day ? game::DateOfDay(*level.day).c_str() : "");
    };
    extras.challenge = [](const game::LevelId& level) {
        EM_ASM({ Module.challenge($0, UTF8ToString($1)); }, level.number,
               level.day ? game::DateOfDay(*level.day).c_str() : "");
    };
    extras.writeBack = [] { EM_ASM({ Module.spellracePersist(); }); };
    auto started = StartSession(gOptions, extras);
    if (!started) {
        ShowError(started.why());
        return;
    }
    gSession = std::move(*started);
    emscripten_async_call(OpenWindow, nullptr, 0);
}

/// The first steps of the start: the level files, one a task (reading one is some milliseconds of a
/// slow phone's time, all of them together a long wait).
void ReadLevel(void*) {
    const auto read = app::Guarded([]() -> app::Result<> {
        gLevels.push_back(game::LoadLevel(gOptions.content, int(gLevels.size()) + 1));
        return app::Done();
    });
    if (!read) {
        ShowError(read.why());
        return;
    }
    emscripten_async_call(gLevels.size() < size_t(game::kAuthoredLevels) ? ReadLevel : StartGame, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::ParseOptions(argc, argv);
    if (!parsed.error.empty()) {
        ShowError(parsed.error);
        return app::kExitError;
    }
    app::Options options = parsed.options;
    if (options.store.empty()) options.store = std::string(kDataDir) + "/progress.json";
    if (options.analytics.empty()) options.analytics = std::string(kDataDir) + "/analytics.jsonl";
    if (options.settings.empty()) options.settings = std::string(kDataDir) + "/settings.json";
    if (options.record.empty()) options.record = std::string(kDataDir) + "/last-race.script";
    if (options.content.empty()) options.content = "/content";
    if (options.font.empty()) options.font = "/font.ttf";
    for (const std::string& file :
         {options.store, app::StatsPath(options.store), options.settings, options.analytics, options.record})
        SetAsideFolder(file);
    options.quiet = true;  // the console gets the trace only when the address asks for it
    gOptions = options;
    emscripten_async_call(ReadLevel, nullptr, 0);
    return 0;
}
