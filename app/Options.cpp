// Strict parsing: an unknown option or a bad value stops the program with a message, never a guess.
#include "app/Options.h"

#include "engine/scene/runtime.h"
#include "tools/autoplay/AutoplayBot.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace app {
namespace {

/// Frames shorter than this make a run take forever and say nothing new.
constexpr double kShortestDt = 0.001;

bool ParseDouble(const char* s, double& out) {
    char* end = nullptr;
    out = std::strtod(s, &end);
    return end && *end == '\0' && end != s && std::isfinite(out);
}

bool ParseInt(const char* s, long long& out) {
    const char* e = s + std::strlen(s);
    auto r = std::from_chars(s, e, out);
    return r.ec == std::errc() && r.ptr == e;
}

}  // namespace

const char* Usage() {
    return "usage: spellrace [options]\n"
           "  (no options)        play in a window; without a display, a headless run\n"
           "  --headless          run without a window and print what happens\n"
           "  --level N           play level N (1..12) as if the stored level were N: its caption,\n"
           "                      report and AI (skips the loader); a win stores N+1 unless the\n"
           "                      stored level is higher already\n"
           "  --store FILE        the progress file (default: the user's data directory)\n"
           "  --settings FILE     the player's settings (default: the user's config directory)\n"
           "  --seed N            seed of the random draws (default: a new one, printed)\n"
           "  --dt S              frame duration in seconds for headless runs, 0.001..0.1 (default 1/60)\n"
           "  --seconds S         stop after S seconds of game time\n"
           "  --until win|lose|end  stop once the outcome is decided and its view shows\n"
           "  --script FILE       timed input: at T down|move|up|tap X Y, at T word CAT, at T key A..Z|BACK|ENTER\n"
           "  --trace FILE        write every happening as JSON lines\n"
           "  --record FILE       write the player's input as a script that --script replays: the seed,\n"
           "                      level, --dt, --games and screen are taken from it, and a run that asks\n"
           "                      for others is refused\n"
           "  --ghost FILE|best   race a record (or the level's kept best run) instead of the AI\n"
           "  --ghost-link TEXT   race the run of a share link (the whole address or its part after #)\n"
           "  --make-ghost-link FILE  print the share link of a record and exit\n"
           "  --analytics FILE    where the level reports go (default: the user's state directory)\n"
           "  --content DIR       the content folder (levels)\n"
           "  --autoplay          a bot plays through the touch screen\n"
           "  --pace quick|average|eager|slow, --think S, --per-letter S, --miss-rate R, --games N\n"
           "                      (eager: the average pace, spelling whenever the pad is free)\n"
           "  --framing-stats FILE  after a headless run, write its race frames, those with the\n"
           "                      avatar's head in the free band, and the frames at each stack height\n"
           "  --screenshot FILE [--screenshot-at S]  save a PNG of the window\n"
           "  --font FILE         the font for all text\n"
           "  --quiet             print only the summary\n"
           "  --version           print the version and exit\n"
           "exit status: 0 won (or ran its time), 1 lost, 2 error, 3 timed out\n";
}

ParseResult ParseOptions(int argc, const char* const* argv) {
    ParseResult r;
    Options& o = r.options;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char*& v) {
            if (i + 1 >= argc) {
                r.error = a + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        const char* v = nullptr;
        double d = 0;
        long long n = 0;
        if (a == "--help" || a == "-h") {
            r.help = true;
        } else if (a == "--version") {
            r.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--level") {
            if (!value(v)) return r;
            if (!ParseInt(v, n) || n < 1 || n > 12) return r.error = "--level must be a whole number from 1 to 12", r;
            o.level = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!value(v)) return r;
            if (!ParseInt(v, n) || n < 0) return r.error = "--seed must be a whole number of 0 or more", r;
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--games") {
            if (!value(v)) return r;
            if (!ParseInt(v, n) || n < 1 || n > std::numeric_limits<int>::max())
                return r.error = "--games must be a whole number from 1 to " + std::to_string(std::numeric_limits<int>::max()), r;
            o.games = static_cast<int>(n);
            o.gamesGiven = true;
        } else if (a == "--dt") {
            if (!value(v)) return r;
            if (!ParseDouble(v, d) || d < kShortestDt || d > engine::Runtime::kLongestFrameSeconds)
                return r.error = "--dt must be a number of seconds from 0.001 to 0.1", r;
            o.dt = d;
            o.dtGiven = true;
        } else if (a == "--seconds") {
            if (!value(v)) return r;
            if (!ParseDouble(v, d) || d < 0) return r.error = "--seconds must be a number of 0 or more", r;
            o.seconds = d;
        } else if (a == "--think" || a == "--per-letter" || a == "--miss-rate" || a == "--screenshot-at") {
            if (!value(v)) return r;
            if (!ParseDouble(v, d) || d < 0) return r.error = a + " must be a number of 0 or more", r;
            if (a == "--miss-rate" && d > 1) return r.error = "--miss-rate must be from 0 to 1", r;
            (a == "--think" ? o.think : a == "--per-letter" ? o.perLetter : a == "--miss-rate" ? o.missRate : o.screenshotAt) = d;
        } else if (a == "--until") {
            if (!value(v)) return r;
            const std::string u = v;
            if (u == "win") o.until = Until::Win;
            else if (u == "lose") o.until = Until::Lose;
            else if (u == "end") o.until = Until::End;
            else return r.error = "--until must be win, lose or end", r;
        } else if (a == "--pace") {
            if (!value(v)) return r;
            o.pace = v;
            if (!tools::PaceNamed(o.pace)) return r.error = "--pace must be quick, average, eager or slow", r;
        } else if (a == "--store" || a == "--script" || a == "--trace" || a == "--analytics" || a == "--content" ||
                   a == "--screenshot" || a == "--font" || a == "--settings" || a == "--record" || a == "--ghost" ||
                   a == "--ghost-link" || a == "--make-ghost-link" || a == "--framing-stats") {
            if (!value(v)) return r;
            if (!*v) return r.error = a + " needs a non-empty value", r;
            (a == "--store" ? o.store : a == "--script" ? o.script : a == "--trace" ? o.trace : a == "--analytics" ? o.analytics
                                    : a == "--content" ? o.content : a == "--screenshot" ? o.screenshot
                                    : a == "--settings" ? o.settings : a == "--record" ? o.record
                                    : a == "--ghost" ? o.ghost : a == "--ghost-link" ? o.ghostLink
                                    : a == "--make-ghost-link" ? o.makeGhostLink
                                    : a == "--framing-stats" ? o.framingStats : o.font) = v;
            if (!o.ghost.empty() && !o.ghostLink.empty()) return r.error = "--ghost and --ghost-link name two rivals; give one", r;
        } else {
            r.error = "unknown option " + a;
            return r;
        }
    }
    return r;
}

}  // namespace app
