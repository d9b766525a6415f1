// The spellrace binary: the game in a window, or headless when asked or when there is no display.
#include "app/GhostLink.h"
#include "app/Options.h"
#include "app/Session.h"

#ifdef SPELLRACE_HAS_WINDOW
#include "app/desktop/WindowLoader.h"
#endif

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::ParseOptions(argc, argv);
    if (parsed.help) {
        std::fputs(app::Usage(), stdout);
        return 0;
    }
    if (parsed.version) {
        std::printf("spellrace %s\n", SPELLRACE_VERSION);
        return 0;
    }
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "spellrace: %s\n%s", parsed.error.c_str(), app::Usage());
        return app::kExitError;
    }
    app::Options options = parsed.options;
    if (!options.makeGhostLink.empty()) {
        std::string error;
        const auto link = app::GhostLinkOfFile(options.makeGhostLink, error);
        if (!link) {
            std::fprintf(stderr, "spellrace: %s\n", error.c_str());
            return app::kExitError;
        }
        std::printf("%s%s\n", app::kGhostLinkKey, link->c_str());
        return app::kExitWon;
    }
    std::string noWindow = "no display";  // why a run that wants a window has none
#ifdef SPELLRACE_HAS_WINDOW
    // The window's libraries are loaded only for a window: a headless run starts without them.
    const frontend::WindowModule* frontendModule = options.headless ? nullptr : app::LoadWindowModule(noWindow);
    const bool window = frontendModule && frontendModule->windowAvailable();
#else
    const bool window = false;
#endif
    if (!window && !options.headless) {
        // Without a screen nobody can touch the pad: unless a script plays, the bot shows a game.
        options.headless = true;
        if (options.script.empty()) options.autoplay = true;
        std::fprintf(stderr, "spellrace: %s; running headless%s\n", noWindow.c_str(), options.autoplay ? " with the autoplay bot" : "");
    }
    try {
        app::Session session(options);
        int status = app::kExitWon;
#ifdef SPELLRACE_HAS_WINDOW
        if (window) {
            frontend::WindowOptions w;
            w.fontPath = options.font;
            w.screenshotPath = options.screenshot;
            w.screenshotAt = options.screenshotAt;
            w.stepSeconds = options.dt;
            w.onPause = [&](bool toggle) { session.Pause(toggle); };
            w.onToggleSound = [&] { session.ToggleSound(); };
            w.onSideways = [&](bool sideways) { session.SetSideways(sideways); };
            status = frontendModule->runWindow(session.runtime(), w, [&](double t) { session.BeforeFrame(t); },
                                         [&] { return session.AfterFrame(); });
            if (status == app::kExitWon) status = session.Status();
        }
#endif
        if (!window) status = session.RunHeadless();
        std::printf("%s\n", session.Summary().c_str());
        return status;
    } catch (const app::SessionError& e) {
        std::fprintf(stderr, "spellrace: %s\n", e.what());
        return app::kExitError;
    }
}
