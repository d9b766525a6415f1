// Broken level files, store files, scripts and options through the binary: each kind has its own
// message and exit status, and every file that was on disk before the run is still there, byte for byte.
#include "RunGame.h"

#include "engine/store/progress_store.h"
#include "game/level/ContentDir.h"
#include "support/KernelFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using e2e::RunGame;
using e2e::Scratch;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

/// A store with progress in it, present in every case so a run that lost it would show.
constexpr const char* kGoodStore = "{\n  \"CURRENT_LEVEL\": 3,\n  \"DIAMONDS\": 12\n}\n";

/// Every regular file under the scratch folder, by path relative to it, with its bytes.
std::map<std::string, std::string> Snapshot(const Scratch& s) {
    // Filled from regular files alone. A FIFO or a link to a device gets no entry, and must not:
    // reading a FIFO with no writer would block the test. Links to regular files do count, since
    // is_regular_file() follows them, so a store reached through a link is compared too. Relative
    // paths are the keys, so two snapshots of one folder can be matched name by name.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(s.dir()))
        if (e.is_regular_file())
            files[fs::relative(e.path(), s.dir()).string()] = s.Read(fs::relative(e.path(), s.dir()).string());
    return files;
}

/// A scratch copy of the game's content with one level file changed by `edit`.
void BreakLevel(const Scratch& s, int number, const std::function<void(json&)>& edit) {
    // Works once per scratch folder: fs::copy throws when a file it would write is already there,
    // and no overwrite option is given. A case therefore calls either BreakLevel or ReplaceLevel,
    // and only one time.
    fs::copy(game::ContentDir(), s.Path("content"), fs::copy_options::recursive);
    const std::string file = "content/levels/Level" + std::to_string(number) + ".json";
    // The shipped level must itself be valid JSON, or parse() throws here and the test fails
    // before the game is started. The file is written back even when `edit` does nothing, so its
    // layout may differ from the shipped one while its values do not.
    json level = json::parse(s.Read(file));
    edit(level);
    s.Write(file, level.dump(2));
}

/// A scratch copy of the content with one level file replaced by `text`.
void ReplaceLevel(const Scratch& s, int number, const std::string& text) {
    // The edit that changes nothing is there for its side effect, the copy of the whole content
    // folder. The text then goes over the level as raw bytes and never passes through the JSON
    // library, which is how a case can hold broken JSON or a field given twice, neither of which a
    // json value could carry.
    BreakLevel(s, number, [](json&) {});
    s.Write("content/levels/Level" + std::to_string(number) + ".json", text);
}

// One row of a table that ExpectError runs. Rows are filled by position, so the order of the
// fields matters, and `made` comes last with a default so that most rows can leave it out. Each
// entry of `message` is looked for on its own as a substring, in no set order, so an entry may
// stop before a part that the test does not want to pin down.
struct Case {
    const char* name;
    std::function<void(const Scratch&)> setUp;  ///< writes the broken input into the scratch folder
    std::string args;                           ///< `{}` stands for the scratch folder
    std::vector<std::string> message;           ///< what the output must say; `{}` stands for the scratch folder
    std::vector<std::string> made = {};         ///< files a run refused during play may have made
};

// Replaces the first `{}` again and again until none is left, so a text may hold several: "--trace
// {}/a --record {}/b" takes two rounds. The search starts from the beginning each time, so it
// would never end if the scratch path itself contained `{}`. A literal pair of braces cannot be
// written in a text that goes through here.
std::string InScratch(std::string text, const Scratch& s) {
    for (size_t at; (at = text.find("{}")) != std::string::npos;) text.replace(at, 2, s.dir());
    return text;
}

/// Runs one case on a fresh scratch folder holding a good store, and checks what is common to every
/// error: status 2, the message, no store writes, every file unchanged and no file made (no trace, no
/// lock file, no folder), but those the case names.
void ExpectError(const Case& c) {
    Scratch s;
    // Written before setUp, because some cases work on this file: they link to it, lock it or take
    // away its read permission.
    s.Write("store.json", kGoodStore);
    c.setUp(s);
    // Taken after setUp, so the broken input counts as a file that was there before the run and
    // has to survive it as well.
    const auto before = Snapshot(s);
    // The case's own options come last. A case may thus name another store: with "--store
    // {}/saves" the option appears twice, and the message such a case expects is about the later
    // path.
    const auto run = RunGame(s, "--store " + s.Path("store.json") + " --seed 1 " + InScratch(c.args, s));
    EXPECT_EQ(run.status, 2) << c.name << ": " << run.output;
    for (const auto& m : c.message)
        EXPECT_NE(run.output.find(InScratch(m, s)), std::string::npos)
            << c.name << ": expected \"" << InScratch(m, s) << "\" in\n"
            << run.output;
    EXPECT_EQ(run.Count("store", "save"), 0) << c.name;
    const auto after = Snapshot(s);
    // First direction: what was there must still be there with the same bytes. The ASSERT is
    // needed because `it` is dereferenced next. It returns from this function only, so the
    // caller's loop goes on with its next case.
    for (const auto& [path, bytes] : before) {
        const auto it = after.find(path);
        ASSERT_NE(it, after.end()) << c.name << ": " << path << " is gone";
        EXPECT_EQ(it->second, bytes) << c.name << ": " << path << " changed";
    }
    // Second direction: nothing new may have appeared. `made` is a permission and not a demand, so
    // a listed file that was not made is no failure.
    for (const auto& [path, bytes] : after)
        EXPECT_TRUE(before.count(path) || std::find(c.made.begin(), c.made.end(), path) != c.made.end())
            << c.name << ": " << path << " was made by a refused run";
}

}  // namespace

// None of these rows passes --level, and the store stands at level 3, yet levels such as 7 and 12
// are expected to stop the run too. The refusal therefore must not depend on which level would be
// played. Expected messages have the form file, path of the field, problem.
TEST(BadInput, ABrokenLevelFileNamesTheFileTheFieldAndTheProblem) {
    // Array positions in the expected paths count from 0, so `pad.letters[1]` is the second
    // letter, the one that the row's edit changes. Limits are tried just outside the range where
    // that is possible: 101 boxes against a highest value of 100. Where a message would go on with
    // a computed figure, as after "comes to rest at z ", the row stops short of it, and a change
    // to the level's numbers does not break the test.
    const std::vector<Case> cases = {
        {"bad JSON",
         [](const Scratch& s) { ReplaceLevel(s, 4, "{\"words\": \"CAT,\n"); },
         "--content {}/content",
         {"{}/content/levels/Level4.json: (top level): not valid JSON"}},
        {"unknown nested field",
         [](const Scratch& s) { BreakLevel(s, 2, [](json& j) { j["player"]["obstacles"][0]["boxes"] = 2; }); },
         "--content {}/content",
         {"{}/content/levels/Level2.json: player.obstacles[0].boxes: unknown field"}},
        {"wrong type",
         [](const Scratch& s) { BreakLevel(s, 7, [](json& j) { j["player"]["speed"] = "fast"; }); },
         "--content {}/content",
         {"{}/content/levels/Level7.json: player.speed: expected a number"}},
        {"missing field",
         [](const Scratch& s) { BreakLevel(s, 12, [](json& j) { j["ai"].erase("finish"); }); },
         "--content {}/content",
         {"{}/content/levels/Level12.json: ai.finish: missing"}},
        {"out of range",
         [](const Scratch& s) { BreakLevel(s, 3, [](json& j) { j["player"]["obstacles"][0]["nbrboxes"] = 101; }); },
         "--content {}/content",
         {"{}/content/levels/Level3.json: player.obstacles[0].nbrboxes: must be from 0 to 100"}},
        {"letter of two characters",
         [](const Scratch& s) { BreakLevel(s, 1, [](json& j) { j["pad"]["letters"][1] = "AB"; }); },
         "--content {}/content",
         {"{}/content/levels/Level1.json: pad.letters[1]: expected exactly one character, got \"AB\""}},
        {"empty letter",
         [](const Scratch& s) { BreakLevel(s, 5, [](json& j) { j["ramp"]["letters"][0] = ""; }); },
         "--content {}/content",
         {"{}/content/levels/Level5.json: ramp.letters[0]: expected exactly one character, got \"\""}},
        {"a field twice",
         [](const Scratch& s) { ReplaceLevel(s, 6, "{\"words\": \"CAT\", \"words\": \"DOG\"}"); },
         "--content {}/content",
         {"{}/content/levels/Level6.json: words: appears twice"}},
        {"a runner too fast for its ray",
         [](const Scratch& s) { BreakLevel(s, 9, [](json& j) { j["ai"]["speed"] = 60; }); },
         "--content {}/content",
         {"{}/content/levels/Level9.json: ai.speed: must be below 7"}},
        // What the level linter refuses, the game refuses with the linter's message.
        {"no bonus tile where a run comes to rest",
         [](const Scratch& s) {
             // The braces build an array with one object in it, {"z": 500}, which takes the place
             // of all the level's bonus tiles. The field keeps its proper shape, so the row gets
             // past the checks of types and fields and reaches the one on where runs come to rest.
             BreakLevel(s, 3, [](json& j) { j["player"]["levelEnd"]["bonus"] = json::array({{{"z", 500}}}); });
         },
         "--content {}/content",
         {"{}/content/levels/Level3.json: player.levelEnd.bonus: a run with 0 boxes comes to rest at z "}},
        {"a finish line at the start",
         [](const Scratch& s) { BreakLevel(s, 1, [](json& j) { j["ai"]["finish"] = 0; }); },
         "--content {}/content",
         {"{}/content/levels/Level1.json: ai.finish: the finish line must lie ahead of the runner's start"}},
        {"no word the pad can spell",
         [](const Scratch& s) { BreakLevel(s, 2, [](json& j) { j["words"] = "QQ,,XYZ"; }); },
         "--content {}/content",
         {"{}/content/levels/Level2.json: words: the pad spells none of them"}},
        {"two dots on one spot",
         [](const Scratch& s) {
             BreakLevel(s, 4, [](json& j) {
                 // Starts from an empty array so that any layout the level already has is dropped
                 // and not added to.
                 j["pad"]["layout"] = json::array();
                 // One point for each letter keeps the two lists equally long, so the shared spot
                 // is the only thing wrong. The message names layout[1] because the second dot is
                 // the first that can collide with an earlier one.
                 for (size_t i = 0; i < j["pad"]["letters"].size(); ++i) j["pad"]["layout"].push_back({0.5, 0.5});
             });
         },
         "--content {}/content",
         {"{}/content/levels/Level4.json: pad.layout[1]: the dot of "}},
        {"a FIFO",
         [](const Scratch& s) {
             // Called only to get the copy of the content; the text does not matter, as the file
             // is removed on the next line.
             ReplaceLevel(s, 2, "");
             // mkfifo fails if the path exists, and its result is not checked here, so the file
             // has to go first. The game must then tell the kind of file without a plain open for
             // reading, which would wait for a writer that never comes.
             fs::remove(s.Path("content/levels/Level2.json"));
             ::mkfifo(s.Path("content/levels/Level2.json").c_str(), 0644);
         },
         "--content {}/content",
         {"{}/content/levels/Level2.json: is a FIFO"}},
        {"a directory",
         [](const Scratch& s) {
             ReplaceLevel(s, 3, "");
             // A directory cannot be created over an existing file, so the level file makes room
             // for it first.
             fs::remove(s.Path("content/levels/Level3.json"));
             fs::create_directory(s.Path("content/levels/Level3.json"));
         },
         "--content {}/content",
         {"{}/content/levels/Level3.json: is a directory"}},
    };
    for (const auto& c : cases) ExpectError(c);
}

// Words and letters the game takes as they are written (an empty, a blank-edged, a one-letter, a
// repeated or an unspellable word, small letters): the level loads, the game warns once naming the
// file, and the race is played to its end.
TEST(BadInput, UnusualWordsArePlayedAsWrittenWithOneWarningNamingTheFile) {
    // Takes a std::string, so a json value passed to it is converted on the way in, which throws
    // if the value is not a string.
    const auto lower = [](std::string text) {
        // The cast to unsigned char is required: tolower is undefined for negative values, which a
        // plain char can hold.
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    // The first edit adds five entries after the level's own words. Split at the commas, ",,QQ,
    // ACT,A,ACT" gives an empty word, QQ, ACT with a blank before it, A, and ACT. All of them
    // together must lead to a single warning, and `problem` is only a part of its text.
    const struct {
        const char* name;
        std::function<void(json&)> edit;
        const char* problem;
    } cases[] = {
        {"unusual words", [](json& j) { j["words"] = j["words"].get<std::string>() + ",,QQ, ACT,A,ACT"; },
         "\"\": empty word"},
        {"small letters on the pad and in the list",
         [&](json& j) {
             // The list and the pad are lowered together, so the words are still made of the pad's
             // own letters and the level remains playable. The word "opt" in the expected text is
             // the first of level 2's list after lowering, so this row depends on that level's
             // content.
             j["words"] = lower(j["words"]);
             for (json& l : j["pad"]["letters"]) l = lower(l);
         },
         "words[0] \"opt\": expected capital letters only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch s;
        // Level 2 is the one edited because the run below plays level 2. No store is written
        // first, so these runs start without one.
        BreakLevel(s, 2, c.edit);
        // The fixed seed makes each run the same race, and --seconds is an upper limit: a race
        // still going after 300 seconds would leave no outcome, and the count below would be 0.
        const auto run = RunGame(s, "--store " + s.Path("store.json") + " --content " + s.Path("content") +
                                        " --level 2 --seed 3 --autoplay --until end --seconds 300");
        // Winning is not the point, so both 0 and 1 will do. What is ruled out is 2, the status of
        // a refused run.
        EXPECT_TRUE(run.status == 0 || run.status == 1) << run.output;
        // The sum must be exactly 1, so the race ended once, either way.
        EXPECT_EQ(run.Count("outcome", "win") + run.Count("outcome", "lose"), 1) << run.output;
        const auto warnings = run.Lines("log", "warning");
        // An ASSERT and not an EXPECT, because warnings[0] is read next and an empty list would be
        // read out of bounds.
        ASSERT_EQ(warnings.size(), 1u) << run.output;
        const std::string text = warnings[0]["text"];
        // rfind with start position 0 can only match at the beginning, so this checks that the
        // warning starts with the file's path.
        EXPECT_EQ(text.rfind(s.Path("content/levels/Level2.json: "), 0), 0u) << text;
        EXPECT_NE(text.find(c.problem), std::string::npos) << text;
        EXPECT_NE(run.output.find(text), std::string::npos) << "the warning reaches the console too";
    }
}

TEST(BadInput, ABrokenScriptNamesTheFileTheLineAndTheProblem) {
    // Makes a setUp function from a script's text. The inner lambda holds its own copy of the
    // text, which it needs because it is called long after this one has returned.
    const auto script = [](std::string text) { return [text](const Scratch& s) { s.Write("play.script", text); }; };
    // Three seconds are enough for commands timed at 1 to come due. The row whose word is refused
    // only in play relies on that.
    const std::string run = "--level 1 --seconds 3 --script {}/play.script";
    const std::vector<Case> cases = {
        {"an existing trace is kept",
         [](const Scratch& s) {
             // ExpectError runs with seed 1, and a trace begins with a line giving its seed. The 4
             // here means that a trace started afresh over this file could not happen to have the
             // same bytes.
             s.Write("trace.jsonl", "{\"frame\":0,\"t\":0.0,\"seed\":4}\n");
             s.Write("play.script", "at 1 jump\n");
         },
         run,
         {"{}/play.script line 1: unknown command \"jump\""}},
        {"unknown command",
         script("at 0.5 tap 270 480\nat 1 jump\n"),
         run,
         {"{}/play.script line 2: unknown command \"jump\" (down, move, up, tap, word, key, screen)"}},
        {"missing coordinates", script("# press\n\nat 1 down\n"), run, {"{}/play.script line 3: down needs X and Y"}},
        {"coordinates not numbers",
         script("at 1 move 10 ten\n"),
         run,
         {"{}/play.script line 1: move: X and Y must be numbers"}},
        {"time not a number",
         script("at soon tap 270 480\n"),
         run,
         {"{}/play.script line 1: the time \"soon\" is not a number of seconds of 0 or more"}},
        {"negative time",
         script("at -1 key A\n"),
         run,
         {"{}/play.script line 1: the time \"-1\" is not a number of seconds of 0 or more"}},
        {"a time in hexadecimal",
         script("at 0x10 key A\n"),
         run,
         {"{}/play.script line 1: the time \"0x10\" is not a number of seconds of 0 or more"}},
        {"a key the game has not",
         script("at 0.5 key A\nat 1 key ESCAPE\n"),
         run,
         {"{}/play.script line 2: key: \"ESCAPE\" is no key of the game (a capital letter A to Z, BACK or ENTER)"}},
        {"a small letter", script("at 1 key a\n"), run, {"{}/play.script line 1: key: \"a\" is no key of the game"}},
        {"two letters", script("at 1 key AB\n"), run, {"{}/play.script line 1: key: \"AB\" is no key of the game"}},
        {"no command after the time", script("at 1\n"), run, {"{}/play.script line 1: expected \"at T <command>\""}},
        // A record's frame is one --dt takes: a longer one steps a runner past its ray, a shorter one never ends.
        {"a record's frame too long",
         script("record version " SPELLRACE_VERSION " seed 1 level 1 dt 0.5 games 1 screen 540 960\n"),
         run,
         {"{}/play.script line 1: the record's dt \"0.5\" is not a frame duration in seconds from 0.001 to 0.1"}},
        {"a record's frame too short",
         script("record version " SPELLRACE_VERSION " seed 1 level 1 dt 1e-8 games 1 screen 540 960\n"),
         run,
         {"{}/play.script line 1: the record's dt \"1e-8\" is not a frame duration in seconds from 0.001 to 0.1"}},
        // Every letter of TACT is on the pad, but a dot is spelled once per word and there is one T.
        // Only the level being played knows its pad, so this one is found in play.
        {"a word that needs a dot twice",
         script("at 0.5 tap 270 480\nat 1 word TACT\n"),
         run,
         {"{}/play.script line 2: the pad cannot spell \"TACT\""},
         {"trace.jsonl", "analytics.jsonl", "store.json.lock"}},
        {"a directory",
         [](const Scratch& s) { fs::create_directory(s.Path("moves")); },
         "--level 1 --script {}/moves",
         {"{}/moves: is a directory"}},
        {"a FIFO",
         [](const Scratch& s) { ::mkfifo(s.Path("pipe").c_str(), 0644); },
         "--level 1 --script {}/pipe",
         {"{}/pipe: is a FIFO"}},
        {"an endless device", [](const Scratch&) {}, "--level 1 --script /dev/zero", {"/dev/zero: is a device"}},
    };
    // The row for /dev/zero needs no set-up because the device lies outside the scratch folder.
    // Reading it to its end would never finish, so a game that did not refuse it by its kind would
    // hang here and not fail with a message.
    for (const auto& c : cases) ExpectError(c);
}

// Option names and their values are case-sensitive: --Level and WIN are both refused. The usage
// text is looked for in two rows, the unknown option and the unknown value of --until; the other
// rows check the message alone.
TEST(BadInput, ABadOptionSaysWhichAndShowsTheUsage) {
    // Options need no broken file, so these rows share a setUp that leaves the good store as the
    // only file there.
    const auto nothing = [](const Scratch&) {};
    // Many values are ones a careless parser would take. 4294967298 is 2^32 + 2 and would become 2
    // if cut to 32 bits, and 2147483648 is one more than the largest signed 32-bit number. Reading
    // "3x" only as far as it is a number would give 3. 1e-300 is above zero but far below 0.001.
    // 0x1p-6 is 0.015625, inside the range, so its spelling is what is refused. 2027 is no leap
    // year, so it has no 29 February.
    const std::vector<Case> cases = {
        {"unknown option", nothing, "--Level 3", {"unknown option --Level", "usage: spellrace"}},
        {"option without its value", nothing, "--script", {"--script needs a value"}},
        {"level zero", nothing, "--level 0", {"--level must be a whole number from 1 to 12"}},
        {"level not a number", nothing, "--level two", {"--level must be a whole number from 1 to 12"}},
        {"level with trailing text", nothing, "--level 3x", {"--level must be a whole number from 1 to 12"}},
        {"a day that is no date", nothing, "--daily 2027-02-29", {"--daily must be followed by a date YYYY-MM-DD"}},
        {"a day in another spelling", nothing, "--daily 5.1.2027", {"--daily must be followed by a date YYYY-MM-DD"}},
        {"a day and a level", nothing, "--daily --level 3", {"--daily and --level name two levels; give one"}},
        {"unknown until", nothing, "--until never", {"--until must be win, lose or end", "usage: spellrace"}},
        {"until in capitals", nothing, "--until WIN", {"--until must be win, lose or end"}},
        {"empty settings file name", nothing, "--settings ''", {"--settings needs a non-empty value"}},
        {"record in a folder that is not there",
         nothing,
         "--record {}/no/such/game.script",
         {"cannot write the record file {}/no/such/game.script (No such file or directory)"}},
        {"games past 32 bits", nothing, "--games 4294967298", {"--games must be a whole number from 1 to 2147483647"}},
        {"games past the signed range",
         nothing,
         "--games 2147483648",
         {"--games must be a whole number from 1 to 2147483647"}},
        {"a frame too short to end", nothing, "--dt 1e-300", {"--dt must be a number of seconds from 0.001 to 0.1"}},
        {"a frame longer than the longest",
         nothing,
         "--dt 0.25",
         {"--dt must be a number of seconds from 0.001 to 0.1"}},
        {"a frame in hexadecimal", nothing, "--dt 0x1p-6", {"--dt must be a number of seconds from 0.001 to 0.1"}},
        {"a screenshot of a run without a window",
         nothing,
         "--screenshot {}/shot.png",
         {"--screenshot needs a window, and a headless run has none"}},
    };
    for (const auto& c : cases) ExpectError(c);
}

// A damaged store is not an error: the game starts from defaults, says so once, and keeps the file.
TEST(BadInput, ADamagedStoreIsKeptAsideByteForByteWithOneWarning) {
    struct StoreCase {
        const char* name;
        // A std::string and not a C string, because one row holds a zero byte. That row gives its
        // length, 6, explicitly; without it the text would end at the first byte and the row would
        // test an empty file.
        std::string bytes;
        std::string problem;
    };
    // The rows go from text that does not parse, through valid JSON of the wrong shape, to a
    // single bad value. 4294967296 is 2^32, which would turn into 0 if cut to 32 bits. In that row
    // CURRENT_LEVEL is a good 2, yet the run is expected to start at level 1: one bad value
    // discards the whole store and not just its own entry.
    const std::vector<StoreCase> cases = {
        {"binary garbage", std::string("\x00\xff\x7f{\x01\"", 6), "not valid JSON"},
        {"cut short", "{\"CURRENT_LEVEL\": 4, \"DIAMO", "not valid JSON"},
        {"trailing text", "{\"CURRENT_LEVEL\": 4} {}", "not valid JSON"},
        {"not an object", "[3, 12]", "not a JSON object"},
        {"text value", "{\"CURRENT_LEVEL\": \"4\"}", "value of \"CURRENT_LEVEL\" is not an integer"},
        {"fraction", "{\"DIAMONDS\": 1.5}", "value of \"DIAMONDS\" is not an integer"},
        {"past 32 bits", "{\"CURRENT_LEVEL\": 2, \"DIAMONDS\": 4294967296}",
         "value of \"DIAMONDS\" does not fit in 32 bits"},
        {"empty", "", "empty"},
        {"only blanks", " \n\t\n", "empty"},
    };
    for (const auto& c : cases) {
        Scratch s;
        const std::string store = s.Path("store.json");
        s.Write("store.json", c.bytes);
        // No --level is given, so the level that gets played shows what the game took from the
        // store.
        const auto run = RunGame(s, "--store " + store + " --seed 1 --seconds 1");
        EXPECT_EQ(run.status, 0) << c.name << ": " << run.output;

        // One warning naming the store, the problem and where the file went.
        const auto warnings = run.Lines("log", "warning");
        // Exactly one, and an ASSERT because warnings[0] follows. With the file empty, cut short
        // or garbled, the player is told the same number of times.
        ASSERT_EQ(warnings.size(), 1u) << c.name << ": " << run.output;
        EXPECT_EQ(run.Count("log", "error"), 0) << c.name;
        const std::string text = warnings[0]["text"];
        EXPECT_NE(text.find(store + " is damaged (" + c.problem + ")"), std::string::npos) << c.name << ": " << text;
        const auto kept = run.Lines("store", "damaged");
        ASSERT_EQ(kept.size(), 1u) << c.name;
        const std::string aside = kept[0]["kept"];
        // Only the start of the name is fixed: the store's own path and ".damaged-". What follows
        // is left open, so later checks use the path the game reported and do not build one.
        EXPECT_EQ(aside.rfind(store + ".damaged-", 0), 0u) << c.name << ": " << aside;
        EXPECT_NE(text.find("kept as " + aside), std::string::npos) << c.name << ": " << text;
        EXPECT_NE(run.output.find(text), std::string::npos) << c.name << ": the warning reaches the console too";

        // Read() takes a path relative to the scratch folder, while the game reports a full one.
        // The file name is enough because the kept file lies beside the store, at the top of that
        // folder.
        EXPECT_EQ(s.Read(fs::path(aside).filename().string()), c.bytes) << c.name << ": the kept file changed";
        // The game went on from defaults.
        EXPECT_EQ(run.Count("text", "currentLevel Auto: 1"), 1) << c.name;
        // The second sign of a start from defaults: the scene loaded is level 1, also for the rows
        // whose bytes mention level 4 or 2.
        EXPECT_EQ(run.Count("scene", "Level1"), 1) << c.name;
    }
}

// A store path that is not a store file, or that another game holds, stops the start; nothing is moved.
TEST(BadInput, AStoreThatIsNotAFileOrIsInUseStopsTheStart) {
    // The file inside is what makes the folder visible to Snapshot, which lists files only. If the
    // game moved `saves` aside, saves/keep.txt would be missing from its old path and the case
    // would fail.
    const auto folder = [](const Scratch& s) {
        fs::create_directory(s.Path("saves"));
        s.Write("saves/keep.txt", "mine");
    };
    // Holds a store open in the test's own process while the game runs in another. It is declared
    // before the rows because their lambdas refer to it, and it must outlive ExpectError's call of
    // setUp or the lock would be gone before the game starts.
    std::unique_ptr<engine::ProgressStore> holder;
    // Rows with empty args use the store.json that ExpectError names. The link to /dev/null is
    // expected to be reported as a device, so what counts is the file at the end of the link and
    // not the link.
    const std::vector<Case> cases = {
        {"a directory", folder, "--store {}/saves", {"progress store {}/saves is a directory"}},
        {"a FIFO",
         [](const Scratch& s) { ::mkfifo(s.Path("pipe").c_str(), 0644); },
         "--store {}/pipe",
         {"progress store {}/pipe is a FIFO"}},
        {"a link to a device",
         [](const Scratch& s) { fs::create_symlink("/dev/null", s.Path("null")); },
         "--store {}/null",
         {"progress store {}/null is a device"}},
        {"in use by another game",
         [&](const Scratch& s) { holder = std::make_unique<engine::ProgressStore>(s.Path("store.json")); },
         "",
         {"progress store {}/store.json is in use by another game"}},
        {"in use by another game through a hard link",
         [&](const Scratch& s) {
             // Two names for one file in two folders. The holder opens it as other/store.json and
             // the game as store.json, so a lock that went by the path alone would not be noticed.
             fs::create_directory(s.Path("other"));
             fs::create_hard_link(s.Path("store.json"), s.Path("other/store.json"));
             // Opened during setUp, so whatever opening a store puts on disk is already in the
             // first snapshot and is not taken for something the refused run made.
             holder = std::make_unique<engine::ProgressStore>(s.Path("other/store.json"));
         },
         "",
         {"progress store {}/store.json is in use by another game"}},
        {"the stats file beside it a directory",
         [](const Scratch& s) { fs::create_directory(s.Path("stats.json")); },
         "",
         {"stats file {}/stats.json is a directory"}},
    };
    for (const auto& c : cases) {
        ExpectError(c);
        // Let go only after the run has been checked. For rows that hold no store this does
        // nothing.
        holder.reset();
    }
}

// Damaged stats are not an error either: the game plays on without them, and the file is kept.
TEST(BadInput, DamagedStatsAreKeptAsideByteForByteWithOneWarning) {
    struct StatsCase {
        const char* name;
        std::string bytes;
        std::string problem;
    };
    // The second and third rows are valid JSON and fail on their meaning: 4 is one more than the
    // most stars a level can have, and the version is higher than this game knows.
    const std::vector<StatsCase> cases = {
        {"cut short", "{\"version\": 1, \"lev", "not valid JSON"},
        {"four stars", R"({"version": 1, "levels": {"2": {"stars": 4}}})",
         "levels: \"2\": stars: not a whole number from 0 to 3"},
        {"a newer game's", R"({"version": 9})", "version: 9, made by a newer game"},
    };
    for (const auto& c : cases) {
        Scratch s;
        // The good store keeps the count of warnings honest: the single one expected below can
        // only be about the stats.
        s.Write("store.json", kGoodStore);
        // No option names this file. The game looks for stats.json in the store's folder, so
        // putting it there is enough.
        s.Write("stats.json", c.bytes);
        const std::string stats = s.Path("stats.json");
        const auto run = RunGame(s, "--store " + s.Path("store.json") + " --seed 1 --seconds 1");
        EXPECT_EQ(run.status, 0) << c.name << ": " << run.output;
        const auto warnings = run.Lines("log", "warning");
        ASSERT_EQ(warnings.size(), 1u) << c.name << ": " << run.output;
        const std::string text = warnings[0]["text"];
        // The closing bracket is left out, unlike in the check of a damaged store, so the game may
        // say more after the words given in the row.
        EXPECT_NE(text.find("stats file " + stats + " is damaged (" + c.problem), std::string::npos)
            << c.name << ": " << text;
        const auto kept = run.Lines("stats", "damaged");
        ASSERT_EQ(kept.size(), 1u) << c.name;
        const std::string aside = kept[0]["kept"];
        EXPECT_NE(text.find("kept as " + aside), std::string::npos) << c.name << ": " << text;
        // The kept file is found by its name alone, so this also requires that it stayed in the
        // folder of the original.
        EXPECT_EQ(s.Read(fs::path(aside).filename().string()), c.bytes) << c.name << ": the kept file changed";
    }
}

TEST(BadInput, AnUnreadableStoreIsAnErrorAndIsNeverSetAside) {
    // Permission bits do not stop root, so as root the store would be read normally and there
    // would be no error to check.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    // A damaged store has been read and found bad; this one has not been read at all and may hold
    // good progress. So the run has to stop with status 2, where damage lets it go on from
    // defaults, and ExpectError checks that store.json is still there under its own name.
    ExpectError({"unreadable",
                 [](const Scratch& s) { ::chmod(s.Path("store.json").c_str(), 0); },
                 "",
                 {"progress store {}/store.json cannot be read: Permission denied"}});
}

// An output that names an input would destroy it: two options naming one file (whatever the spelling:
// a link, a hard link, a "./") stop the run before anything is read into or written.
TEST(BadInput, TwoOptionsNamingOneFileAreRefusedBeforeAnythingIsWritten) {
    const auto nothing = [](const Scratch&) {};
    // Copies the content without changing a value, so that an output can be pointed at a level
    // file in the scratch folder and not at the game's own.
    const auto content = [](const Scratch& s) { BreakLevel(s, 4, [](json&) {}); };
    // A script with nothing wrong in it, so that the shared name is the only reason to refuse the
    // run.
    const auto script = [](const Scratch& s) { s.Write("play.script", "at 0.5 tap 270 480\n"); };
    const auto keptRun = [](const Scratch& s) {
        fs::create_directory(s.Path("records"));
        s.Write("records/Level3.script", "at 0.5 tap 270 480\n");
        // The target is relative and is resolved from the folder the link is in, the scratch
        // folder. The row that writes through best.script expects the message to name the kept run
        // it leads to.
        fs::create_symlink("records/Level3.script", s.Path("best.script"));
    };
    // The two options are named in an order of the game's own, not that of the command line:
    // --script comes before --trace in one row's args and after it in the message. Paths are shown
    // as they were typed, "{}/./store.json" included. Several rows name files that do not exist
    // yet, such as stats.json or trace.jsonl, so sameness cannot rest on comparing files on disk
    // alone.
    const std::vector<Case> cases = {
        {"the trace names the store",
         nothing,
         "--trace {}/store.json",
         {"--store {}/store.json and --trace {}/store.json are the same file"}},
        {"the record names the store by another spelling",
         nothing,
         "--record {}/./store.json",
         {"--store {}/store.json and --record {}/./store.json are the same file"}},
        {"the analytics name the store through a link",
         [](const Scratch& s) { fs::create_symlink("store.json", s.Path("link.json")); },
         "--analytics {}/link.json",
         {"--store {}/store.json and --analytics {}/link.json are the same file"}},
        {"the trace names the store through a hard link",
         [](const Scratch& s) { fs::create_hard_link(s.Path("store.json"), s.Path("other.json")); },
         "--trace {}/other.json",
         {"--store {}/store.json and --trace {}/other.json are the same file"}},
        {"the settings name the store",
         nothing,
         "--settings {}/store.json",
         {"--store {}/store.json and --settings {}/store.json are the same file"}},
        {"the trace names the stats file beside the store",
         nothing,
         "--trace {}/stats.json",
         {"the stats file {}/stats.json and --trace {}/stats.json are the same file"}},
        {"the settings name the stats file",
         nothing,
         "--settings {}/stats.json",
         {"--settings {}/stats.json and the stats file {}/stats.json are the same file"}},
        {"the trace names the script",
         script,
         "--level 1 --script {}/play.script --trace {}/play.script",
         {"--trace {}/play.script and --script {}/play.script are the same file"}},
        {"the trace names a level file",
         content,
         "--content {}/content --trace {}/content/levels/Level4.json",
         {"--trace {}/content/levels/Level4.json and level file {}/content/levels/Level4.json are the same file"}},
        {"the record names a level file",
         content,
         "--content {}/content --record {}/content/levels/Level1.json",
         {"--record {}/content/levels/Level1.json and level file {}/content/levels/Level1.json are the same file"}},
        {"the framing figures name the store",
         nothing,
         "--framing-stats {}/store.json",
         {"--store {}/store.json and --framing-stats {}/store.json are the same file"}},
        {"the framing figures name the script",
         script,
         "--level 1 --script {}/play.script --framing-stats {}/play.script",
         {"--framing-stats {}/play.script and --script {}/play.script are the same file"}},
        {"the framing figures name the trace",
         nothing,
         "--framing-stats {}/trace.jsonl",
         {"--trace {}/trace.jsonl and --framing-stats {}/trace.jsonl are the same file"}},
        {"the framing figures name the settings",
         nothing,
         "--framing-stats {}/settings.json",
         {"--settings {}/settings.json and --framing-stats {}/settings.json are the same file"}},
        {"the framing figures name a level file",
         content,
         "--content {}/content --framing-stats {}/content/levels/Level2.json",
         {"--framing-stats {}/content/levels/Level2.json and level file {}/content/levels/Level2.json are the same "
          "file"}},
        // The kept runs are the game's own outputs beside the store, there or still to come.
        {"the record names a kept run still to come",
         nothing,
         "--record {}/records/Level3.script",
         {"--record {}/records/Level3.script and kept run {}/records/Level3.script are the same file"}},
        {"the trace names the kept run raced",
         keptRun,
         "--level 3 --ghost best --trace {}/records/Level3.script",
         {"--trace {}/records/Level3.script and kept run {}/records/Level3.script are the same file"}},
        {"the analytics name a kept run through a link",
         keptRun,
         "--analytics {}/best.script",
         {"--analytics {}/best.script and kept run {}/records/Level3.script are the same file"}},
    };
    for (const auto& c : cases) ExpectError(c);
    // Two outputs on one file still to be made, spelt through the folder's parent.
    Scratch s;
    s.Write("store.json", kGoodStore);
    // The scratch folder's own name, used to leave the folder and come back in. For a folder
    // /tmp/x the record becomes /tmp/x/../x/out.jsonl, the same file as /tmp/x/out.jsonl. This
    // relies on dir() having no slash at its end, for which filename() would be empty.
    const std::string folder = fs::path(s.dir()).filename().string();
    const auto run = RunGame(s, "--store " + s.Path("store.json") + " --seed 1 --trace " + s.Path("out.jsonl") +
                                    " --record " + s.dir() + "/../" + folder + "/out.jsonl");
    EXPECT_EQ(run.status, 2) << run.output;
    // Matched only as far as "and --record", so the spelling in which the second path is shown is
    // left open.
    EXPECT_NE(run.output.find("--trace " + s.Path("out.jsonl") + " and --record"), std::string::npos) << run.output;
    // Neither output may have been opened: opening either one for writing would have created the
    // file.
    EXPECT_FALSE(fs::exists(s.Path("out.jsonl")));
}

// A run refused for one of its inputs has made nothing: no data folders, no lock file.
TEST(BadInput, ARefusedRunMakesNoFolderAndNoLockFile) {
    Scratch s;
    // A level without its words is refused, which gives the run a reason to stop that has nothing
    // to do with the store.
    BreakLevel(s, 5, [](json& j) { j.erase("words"); });
    // None of the folders above progress.json exist, so the game would have to create
    // data/spellrace before it could put a lock or a store there. Finding them would show that it
    // did so before it had checked its content.
    const auto run =
        RunGame(s, "--store " + s.Path("data/spellrace/progress.json") + " --content " + s.Path("content"));
    EXPECT_EQ(run.status, 2) << run.output;
    // One check covers folder, store and lock file, as all of them would lie under data.
    EXPECT_FALSE(fs::exists(s.Path("data"))) << "no data folder";
    EXPECT_FALSE(fs::exists(s.Path("trace.jsonl"))) << "no trace";
}

// An output that is a FIFO nobody reads is refused at once (opening it would wait forever); a pipe
// with a reader, as the shell makes for `--trace /dev/stdout | jq`, is written as usual.
TEST(BadInput, AnOutputFifoWithNoReaderIsRefusedAndAPipeWithOneIsWritten) {
    if (!game::testing::kKernelFiles) GTEST_SKIP();
    const auto fifo = [](const Scratch& s) { ::mkfifo(s.Path("pipe").c_str(), 0644); };
    // Opening a FIFO for writing normally waits for a reader. If the game did that, RunGame would
    // not come back, so these rows show a failure as a hang and not as a wrong status.
    const std::vector<Case> cases = {
        {"trace", fifo, "--trace {}/pipe", {"cannot write the trace file {}/pipe (is a FIFO with no reader)"}},
        {"record", fifo, "--record {}/pipe", {"cannot write the record file {}/pipe (is a FIFO with no reader)"}},
        {"analytics",
         fifo,
         "--analytics {}/pipe",
         {"cannot write the analytics file {}/pipe (is a FIFO with no reader)"}},
    };
    for (const auto& c : cases) ExpectError(c);

    Scratch s;
    // The trace is sent to the game's standard output, which RunGame collects in run.output, so
    // the reader at the other end is the test itself.
    const auto run =
        RunGame(s, "--store " + s.Path("store.json") + " --level 1 --seed 4 --seconds 1 --trace /dev/stdout");
    EXPECT_EQ(run.status, 0) << run.output;
    // The whole first line of a trace, line break included. The seed in it is the one given above,
    // which ties the line to this run.
    EXPECT_NE(run.output.find("{\"frame\":0,\"t\":0.0,\"seed\":4}\n"), std::string::npos) << run.output;
}

// A trace that cannot be written is no bug report, a record that cannot is no replay: the run says so
// once and ends with status 2, and a file cut short by a full disk ends after its last whole line.
TEST(BadInput, ATraceOrARecordThatCannotBeWrittenEndsTheRunWithAnError) {
    if (!game::testing::kKernelFiles) GTEST_SKIP();
    // Not a Case, because ExpectError does not fit: these runs are accepted and fail only on
    // writing, so they may leave files behind.
    struct OutputCase {
        const char* name;
        std::string args;  ///< `{}` stands for the scratch folder
        std::string said;
        // In bytes and for each file the game writes. The default means no limit, and the loop
        // also uses it to tell which rows leave a file to look at.
        rlim_t fileSizeLimit = RLIM_INFINITY;
    };
    // /dev/full can be opened but refuses every write for lack of space, so the first two rows
    // fail on writing and not on opening. The third gets 512 bytes per file. Going past such a
    // limit also raises SIGXFSZ, which by default kills the process, so the status of 2 expected
    // below shows that the game lived on to report the error.
    const OutputCase cases[] = {
        {"trace on a full device", "--trace /dev/full",
         "cannot write the trace file /dev/full (No space left on device)"},
        {"record on a full device", "--record /dev/full",
         "cannot write the record file /dev/full (No space left on device)"},
        // The bot's first words need more than the header's lines; the trace goes where there is room.
        {"record filling the disk", "--autoplay --trace /dev/null --record {}/game.script",
         "cannot write the record file {}/game.script (File too large)", 512},
    };
    for (const OutputCase& c : cases) {
        Scratch s;
        e2e::Run run;
        // The game is started inside the callback because a child process inherits the limits in
        // force when it is started. The checks stay outside, where the test's own writing is not
        // limited.
        game::testing::WithFileSizeLimit(c.fileSizeLimit, [&] {
            run = RunGame(
                s, "--store " + s.Path("store.json") + " --level 1 --seed 4 --seconds 10 " + InScratch(c.args, s));
        });
        EXPECT_EQ(run.status, 2) << c.name << ": " << run.output;
        const std::string said = InScratch(c.said, s);
        const size_t first = run.output.find(said);
        // Must stop the case on failure: npos + 1 wraps round to 0, so the search for a second
        // mention would start from the beginning, find nothing and pass.
        ASSERT_NE(first, std::string::npos) << c.name << ": " << run.output;
        EXPECT_EQ(run.output.find(said, first + 1), std::string::npos) << c.name << ": said once:\n" << run.output;
        // The first two rows write to a device, so there is no file to read back.
        if (c.fileSizeLimit == RLIM_INFINITY) continue;
        const std::string kept = s.Read("game.script");
        // Shows that lines were written before the limit was met. A file emptied or given up at
        // the first error would also end cleanly, but be too short.
        EXPECT_GT(kept.size(), 200u) << c.name;
        // A plain cut at byte 512 could fall in the middle of a line. Ending in a line break means
        // that no part of an unfinished line was left in the file.
        EXPECT_EQ(kept.back(), '\n') << c.name << ": a whole line last";
    }
}
