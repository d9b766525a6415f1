// Strict parsing: an unknown option or a bad value stops the program with a message, never a guess.
#include "app/Options.h"

#include "app/Result.h"
#include "engine/core/text_parse.h"
#include "game/core/Days.h"
#include "tools/autoplay/AutoplayBot.h"

#include <limits>

namespace app {

// One literal, joined from adjacent pieces. Nothing ties it to the parser: a new option, or a
// changed limit such as the 12 of --level, has to be written here by hand as well.
const char* Usage() {
    return "usage: spellrace [options]\n"
           "  (no options)        play in a window; without a display, a headless run\n"
           "  --headless          run without a window and print what happens\n"
           "  --level N           play level N (1..12) as if the stored level were N: its caption,\n"
           "                      report and AI (skips the loader); a win stores N+1 unless the\n"
           "                      stored level is higher already\n"
           "  --daily [YYYY-MM-DD]  play the daily race of that day (default: today, by the UTC clock),\n"
           "                      apart from the stored progress: its best stars, time and run are kept\n"
           "  --store FILE        the progress file (default: the user's data directory)\n"
           "  --settings FILE     the player's settings (default: the user's config directory)\n"
           "  --seed N            seed of the random draws (default: a new one, printed)\n"
           "  --dt S              the fixed step of the game logic, headless and in the window,\n"
           "                      0.001..0.1 s (default 1/60)\n"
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
           "  --pace quick|average|eager|slow|first-timer, --think S, --per-letter S, --miss-rate R, --games N\n"
           "                      (eager: the average pace, spelling whenever the pad is free;\n"
           "                      first-timer: 0.6-1 s a word, the next 0.7-1 s after the lift\n"
           "                      or once the pad is free, now and then a miss)\n"
           "  --framing-stats FILE  after a headless run, write its race frames, those with the\n"
           "                      avatar's head in the free band, and the frames at each stack height;\n"
           "                      its run's frames, those the runner stood, and each word's frame\n"
           "  --screenshot FILE [--screenshot-at S]  save a PNG of the window at S seconds of game\n"
           "                      time (without S, or in a run that ends sooner: its last frame)\n"
           "  --font FILE         the font for all text\n"
           "  --quiet             print only the summary\n"
           "  --version           print the version and exit\n"
           "exit status: 0 won (or ran its time), 1 lost, 2 error, 3 timed out\n";
}

namespace {

/// An option that is a switch, and the field it sets.
struct Switch {
    const char* name;
    // A pointer to a member names the field without an object; ParseOptions applies it to the
    // options it is filling.
    bool Options::*field;
};
constexpr Switch kSwitches[] = {
    {"--headless", &Options::headless}, {"--quiet", &Options::quiet}, {"--autoplay", &Options::autoplay}};

/// An option that names a file, a folder or a link, and the field it fills.
struct Named {
    const char* name;
    // The text is stored as typed; parsing neither opens the file nor looks for it.
    std::string Options::*field;
};
// TakesValue and ReadValue both search this table, so one row is all the parser needs for a new
// option of this kind.
constexpr Named kNamed[] = {{"--store", &Options::store},
                            {"--script", &Options::script},
                            {"--trace", &Options::trace},
                            {"--analytics", &Options::analytics},
                            {"--content", &Options::content},
                            {"--screenshot", &Options::screenshot},
                            {"--font", &Options::font},
                            {"--settings", &Options::settings},
                            {"--record", &Options::record},
                            {"--ghost", &Options::ghost},
                            {"--ghost-link", &Options::ghostLink},
                            {"--make-ghost-link", &Options::makeGhostLink},
                            {"--framing-stats", &Options::framingStats}};

/// An option that takes a number of seconds (or a share) of 0 or more, and the field it fills.
struct Amount {
    const char* name;
    // These fields start negative in Options, which stands for "not given"; that is why ReadValue
    // takes no negative number for them.
    double Options::*field;
};
constexpr Amount kAmounts[] = {{"--seconds", &Options::seconds},
                               {"--think", &Options::think},
                               {"--per-letter", &Options::perLetter},
                               {"--miss-rate", &Options::missRate},
                               {"--screenshot-at", &Options::screenshotAt}};

/// The options whose value is read by their own rule in ReadValue.
constexpr const char* kRuled[] = {"--level", "--seed", "--games", "--dt", "--until", "--pace"};

// The array is taken by reference so that its length N is deduced from the table. Comparing a
// std::string with `e.name` compares the text, not the addresses. The result points into the
// table, or is null for a name it lacks.
template <class Entry, size_t N>
const Entry* Find(const Entry (&table)[N], const std::string& name) {
    for (const Entry& e : table)
        if (name == e.name) return &e;
    return nullptr;
}

// Tells ParseOptions whether the next word belongs to this option. Each name in kRuled needs its
// own branch in ReadValue: without one, the value would be taken and dropped with no error.
bool TakesValue(const std::string& a) {
    for (const char* r : kRuled)
        if (a == r) return true;
    return Find(kNamed, a) || Find(kAmounts, a);
}

/// Reads the value `v` of the option `a` (one that TakesValue) into `o`; the error, or empty.
Result<> ReadValue(Options& o, const std::string& a, const char* v) {
    double d = 0;
    long long n = 0;
    if (const Named* named = Find(kNamed, a)) {
        // An empty field means the option was not given, so an empty --store would quietly fall
        // back to the default file; it is refused instead.
        if (!*v) return Failure{a + " needs a non-empty value"};
        o.*(named->field) = v;
        // Tested after each named value, so the second of the two options is caught whichever
        // comes first.
        if (!o.ghost.empty() && !o.ghostLink.empty())
            return Failure{"--ghost and --ghost-link name two rivals; give one"};
    } else if (const Amount* amount = Find(kAmounts, a)) {
        // The sign is looked at only once the number has been read. Zero is a real value: --think
        // 0 is no pause at all, while a negative one would mean the pace's own.
        if (!engine::ReadNumber(v, d) || d < 0) return Failure{a + " must be a number of 0 or more"};
        // A share, with both ends allowed: 1 passes, 1.5 does not.
        if (a == "--miss-rate" && d > 1) return Failure{"--miss-rate must be from 0 to 1"};
        o.*(amount->field) = d;
    } else if (a == "--level") {
        // Zero is refused because a level of 0 in Options means the loader. The range is tested on
        // the long long, so the cast to int below cannot change the number.
        if (!engine::ReadWhole(v, n) || n < 1 || n > 12) return Failure{"--level must be a whole number from 1 to 12"};
        o.level = static_cast<int>(n);
    } else if (a == "--seed") {
        // The number passes through a signed long long, so with 64 bits the largest seed that can
        // be typed is 9223372036854775807, half the range of the field.
        if (!engine::ReadWhole(v, n) || n < 0) return Failure{"--seed must be a whole number of 0 or more"};
        o.seed = static_cast<uint64_t>(n);
    } else if (a == "--games") {
        // The upper limit is tested before the cast: with a 32-bit int, 3000000000 fits `n` but
        // not `games`, and is refused rather than turned into another number.
        if (!engine::ReadWhole(v, n) || n < 1 || n > std::numeric_limits<int>::max())
            return Failure{"--games must be a whole number from 1 to " +
                           std::to_string(std::numeric_limits<int>::max())};
        o.games = static_cast<int>(n);
        // Keeps a typed --games 1 apart from the default, which is also 1.
        o.gamesGiven = true;
    } else if (a == "--dt") {
        // The limits are those IsPlayableDt sets for a record's frame too: 0.02 passes, 0.0005 is
        // too short.
        if (!engine::ReadNumber(v, d) || !IsPlayableDt(d))
            return Failure{std::string("--dt must be a number of seconds ") + kPlayableDtRange};
        o.dt = d;
        // Set even when the typed step equals the default, because PrepareGhost holds a rival's
        // record to a typed step only.
        o.dtGiven = true;
    } else if (a == "--until") {
        // Copied into a string so that the comparisons below are of text and not of pointers.
        const std::string u = v;
        if (u == "win")
            o.until = Until::Win;
        else if (u == "lose")
            o.until = Until::Lose;
        else if (u == "end")
            o.until = Until::End;
        else
            return Failure{"--until must be win, lose or end"};
    } else if (a == "--pace") {
        o.pace = v;
        // The lookup serves only as a test; the options keep the name, not the pace found.
        if (!tools::PaceNamed(o.pace)) return Failure{"--pace must be quick, average, eager, slow or first-timer"};
    }
    return Done();
}

}  // namespace

// Goes through the words from left to right and stops at the first wrong one, keeping what was set
// before it, so a caller has to look at `error` before using the options. An option given twice
// keeps its last value. Counting starts at 1 because argv[0] is the program's name.
ParseResult ParseOptions(int argc, const char* const* argv) {
    ParseResult r;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            r.help = true;
        } else if (a == "--version") {
            r.version = true;
        } else if (a == "--daily") {
            // The date is optional: a next word that is no option is the day.
            const bool dated = i + 1 < argc && argv[i + 1][0] != '-';
            // `i` moves on only when a date is taken. "--daily 2024-03-05 --quiet" uses up the
            // date; "--daily --quiet" means today and leaves --quiet for the next turn of the
            // loop.
            const std::optional<int64_t> day = dated ? game::DayNumber(argv[++i]) : game::TodayUtc();
            // A word that is not a date ends up here too: after --daily, "soon" is reported as a
            // bad date, not as an unknown option.
            if (!day) {
                r.error =
                    "--daily must be followed by a date YYYY-MM-DD from 2000-01-01 to 9999-12-31, or by nothing for "
                    "today";
                return r;
            }
            r.options.day = day;
        } else if (const Switch* s = Find(kSwitches, a)) {
            r.options.*(s->field) = true;
        } else if (!TakesValue(a)) {
            // The name is judged before the value, so a misspelt last word is called unknown
            // rather than said to need a value.
            r.error = "unknown option " + a;
            return r;
        } else if (i + 1 >= argc) {
            // Only the end of the line counts as a missing value. A next word with a dash is still
            // taken, unlike after --daily, so "--seconds -1" reaches ReadValue and gets the
            // message about its range.
            r.error = a + " needs a value";
            return r;
        } else if (auto read = ReadValue(r.options, a, argv[++i]); !read) {
            r.error = read.why();
            return r;
        }
    }
    // Tested after the loop, so the order of the two options does not matter. The day counts as
    // given when the optional holds a value, the level when it is not 0.
    if (r.options.day && r.options.level) r.error = "--daily and --level name two levels; give one";
    return r;
}

}  // namespace app
