// The spellrace binary: the game in a window, or headless when asked or when there is no display.
#include "app/GhostLink.h"
#include "app/Options.h"
#include "app/Session.h"

#ifdef SPELLRACE_HAS_WINDOW
#include "app/desktop/WindowLoader.h"
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

/// Prints `text` on the standard output, to its end; the exit status (a write that fails, as on a
/// full disk, is an error said on the standard error).
int Answer(const std::string& text) {
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return app::kExitWon;
    std::fprintf(stderr, "spellrace: cannot write to the standard output (%s)\n", std::strerror(errno));
    return app::kExitError;
}

/// What a run that plays no game answers: the usage, the version, an option's error or a share
/// link; its exit status. None for a run that plays.
std::optional<int> AnswerWithoutPlaying(const app::ParseResult& parsed) {
    if (parsed.help) return Answer(app::Usage());
    if (parsed.version) return Answer(std::string("spellrace ") + SPELLRACE_VERSION + "\n");
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "spellrace: %s\n%s", parsed.error.c_str(), app::Usage());
        return app::kExitError;
    }
    if (parsed.options.makeGhostLink.empty()) return std::nullopt;
    const auto link = app::GhostLinkOfFile(parsed.options.makeGhostLink);
    if (!link) {
        std::fprintf(stderr, "spellrace: %s\n", link.why().c_str());
        return app::kExitError;
    }
    return Answer(app::kGhostLinkKey + *link + "\n");
}

/// A run that wants a window but has none plays headless: unless a script plays, the bot shows a game.
void PlayHeadlessWithoutWindow(app::Options& options, const std::string& noWindow) {
    options.headless = true;
    if (options.script.empty()) options.autoplay = true;
    std::fprintf(stderr, "spellrace: %s; running headless%s\n", noWindow.c_str(),
                 options.autoplay ? " with the autoplay bot" : "");
}

/// The game that the win view's "RACE YOUR BEST" opens after `played`: a race of `level` against its
/// kept run, on the same progress, settings and content, with a seed of its own and none of the first
/// game's script, bot or outputs (its trace, record and screenshot stay those of the first game).
app::Options RaceBestOptions(const app::Options& played, const game::LevelId& level) {
    app::Options next;
    next.store = played.store;
    next.settings = played.settings;
    next.analytics = played.analytics;
    next.content = played.content;
    next.font = played.font;
    next.dt = played.dt;
    next.dtGiven = played.dtGiven;
    next.quiet = played.quiet;
    next.level = level.number;
    next.day = level.day;
    next.ghost = "best";
    return next;
}

#ifdef SPELLRACE_HAS_WINDOW
/// The window's offers of a kept run: "RACE YOUR BEST" ends this game for the race against it
/// (`raceBest` takes the level), "CHALLENGE A FRIEND" puts its link on the clipboard and says so.
app::SessionExtras WindowOffers(const frontend::WindowModule& module, std::optional<game::LevelId>& raceBest,
                                app::Session*& session) {
    app::SessionExtras extras;
    extras.raceBest = [&raceBest](const game::LevelId& level) { raceBest = level; };
    extras.challenge = [&module, &session](const game::LevelId& level) {
        if (!session) return;
        const auto link = app::GhostLinkOfFile(session->BestRunFile(level));
        const bool copied = link && module.copyToClipboard(app::kGhostLinkKey + *link);
        session->Announce(copied ? "Link copied: send it to a friend." : "The link could not be copied.");
    };
    return extras;
}

/// Plays `session` in the window of `module`, until it ends or `leave` is set; the run's exit status.
int PlayInWindow(app::Session& session, const frontend::WindowModule& module, const app::Options& options,
                 const std::optional<game::LevelId>& leave) {
    frontend::WindowOptions w;
    w.fontPath = options.font;
    w.screenshotPath = options.screenshot;
    w.screenshotAt = options.screenshotAt;
    w.stepSeconds = options.dt;
    w.onPause = [&](bool toggle) { session.Pause(toggle); };
    w.onToggleSound = [&] { session.ToggleSound(); };
    w.onSideways = [&](bool sideways) { session.SetSideways(sideways); };
    const int status = module.runWindow(
        session.runtime(), w, [&](double t) { session.BeforeFrame(t); },
        [&] { return session.AfterFrame() && !leave; });
    return status == app::kExitWon ? session.Status() : status;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::ParseOptions(argc, argv);
    if (const auto answer = AnswerWithoutPlaying(parsed)) return *answer;
    app::Options options = parsed.options;
    std::string noWindow = "no display";  // why a run that wants a window has none
#ifdef SPELLRACE_HAS_WINDOW
    // The window's libraries are loaded only for a window: a headless run starts without them.
    const frontend::WindowModule* frontendModule = options.headless ? nullptr : app::LoadWindowModule(noWindow);
    const bool window = frontendModule && frontendModule->windowAvailable();
#else
    const bool window = false;
#endif
    // A screenshot is of the window: a run without one is refused rather than left without its picture.
    if (!window && !options.screenshot.empty()) {
        std::fprintf(stderr, "spellrace: --screenshot needs a window, and %s\n",
                     options.headless ? "a headless run has none" : ("there is none (" + noWindow + ")").c_str());
        return app::kExitError;
    }
    if (!window && !options.headless) PlayHeadlessWithoutWindow(options, noWindow);
    // A game in the window may end for the race against a kept run, which is a game of its own.
    for (std::optional<game::LevelId> raceBest;; options = RaceBestOptions(options, *raceBest), raceBest.reset()) {
#ifdef SPELLRACE_HAS_WINDOW
        app::Session* current = nullptr;
        auto opened = app::Session::Open(
            options, window ? WindowOffers(*frontendModule, raceBest, current) : app::SessionExtras{});
#else
        auto opened = app::Session::Open(options);
#endif
        if (!opened) {
            std::fprintf(stderr, "spellrace: %s\n", opened.why().c_str());
            return app::kExitError;
        }
        app::Session& session = **opened;
#ifdef SPELLRACE_HAS_WINDOW
        current = &session;
        const int status = window ? PlayInWindow(session, *frontendModule, options, raceBest) : session.RunHeadless();
#else
        const int status = session.RunHeadless();
#endif
        std::printf("%s\n", session.Summary().c_str());
        if (!raceBest) return status;
    }
}
