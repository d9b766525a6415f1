// A recorded run raced as the ghost rival: its stack does what the recorded one did, on the same
// frames counted from the first tap, and the race's rules decide who wins; share links carry a record
// exactly and refuse what was cut, changed or made by a later version.
#include "RunGame.h"
#include "app/GhostLink.h"
#include "app/Session.h"
#include "game/ui/Banner.h"
#include "support/KernelFiles.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using e2e::PlayerRace;
using e2e::RunGame;
using e2e::Scratch;

/// "frame event" for the ghost's lines in a race against it, frames counted from the race's first tap.
std::vector<std::string> GhostStack(const std::vector<nlohmann::json>& trace) {
    // Only lines with a "ghost" field are kept, as "frame event" text, so two stacks compare equal
    // only when both the events and their frames agree. With the first OnGameStart on frame 150, a
    // ghost line on frame 210 comes out as "60 " and its event.
    std::vector<std::string> out;
    int64_t start = -1;
    for (const auto& l : trace) {
        // The `start < 0` test holds on to the first OnGameStart, so a later one in the same trace
        // does not move the zero that frames are counted from.
        if (l.value("event", "") == "OnGameStart" && start < 0) start = l["frame"];
        if (l.contains("ghost"))
            out.push_back(std::to_string(l["frame"].get<int64_t>() - start) + " " + l["ghost"].get<std::string>());
    }
    return out;
}

// Gives the frame of the first line with that event; lines without an "event" field read as "" and
// are passed over. -1 means the event never came, which no real frame can be confused with.
int64_t FrameOf(const std::vector<nlohmann::json>& trace, const char* event) {
    for (const auto& l : trace)
        if (l.value("event", "") == event) return l["frame"];
    return -1;
}

/// A won Level 3 race of the bot at `pace`, recorded into `name`; its trace.
std::vector<nlohmann::json> RecordWin(const Scratch& s, const char* pace, const std::string& name) {
    // Level and seed are fixed, so only `pace` tells one recording from another. Each recording
    // has its own store, `name`.json, so runs in one scratch directory do not share progress; the
    // last test of this file opens "won.script.json" for the kept run that the win left there.
    const auto run = RunGame(s,
                             std::string("--level 3 --seed 2 --autoplay --pace ") + pace + " --store " +
                                 s.Path(name + ".json") + " --record " + s.Path(name),
                             SPELLRACE_BINARY, name + ".jsonl");
    // An EXPECT, since gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns one. A failed recording is reported here and the caller goes on with
    // whatever trace there is.
    EXPECT_EQ(run.status, 0) << run.output;
    return run.trace;
}

TEST(Ghost, ItsStackDoesWhatTheRecordedOneDidOnTheSameFramesFromTheFirstTap) {
    Scratch s;
    const auto recorded = RecordWin(s, "quick", "won.script");
    const auto stack = PlayerRace(recorded);
    // Guards the comparison below: two empty or nearly empty stacks would be equal without showing
    // that the ghost did anything.
    ASSERT_GT(stack.size(), 8u);
    // The player taps later than the recorded one did, then does nothing: the ghost runs to its end.
    s.Write("idle.script", "at 2.5 tap 270 480\n");
    // Neither level nor seed is given, as the rival's record names its level. The 40 seconds leave
    // an idle player's race enough time for the ghost to reach its finish.
    const auto race = RunGame(s, "--seconds 40 --store " + s.Path("race.json") + " --ghost " + s.Path("won.script") +
                                     " --script " + s.Path("idle.script"));
    // Status 2 is how the game refuses its arguments or files; 0 and 1 are outcomes of a race that
    // was run. Ruling out 2 is enough here, since the lines below check the outcome itself.
    ASSERT_NE(race.status, 2) << race.output;
    EXPECT_EQ(GhostStack(race.trace), stack);
    // The ghost crossed first, on its recorded frame: the race is lost, and the AI never typed.
    const int64_t start = FrameOf(race.trace, "OnGameStart");
    // Absolute frames differ because the two races were tapped off at different moments, so each
    // finish is measured from its own OnGameStart. The recorded player's OnLevelEnd shows up as
    // OnLevelEndAI here, because the ghost runs in the rival's place.
    EXPECT_EQ(FrameOf(race.trace, "OnLevelEndAI") - start,
              FrameOf(recorded, "OnLevelEnd") - FrameOf(recorded, "OnGameStart"));
    EXPECT_EQ(race.Count("event", "OnLevelFail"), 1);
    EXPECT_EQ(race.Count("event", "OnNewInputAI"), 0);
    EXPECT_EQ(race.Count("outcome", "lose"), 1);
}

TEST(Ghost, APlayerWhoCrossesFirstWinsAndTheGhostStopsThere) {
    Scratch s;
    const auto slow = PlayerRace(RecordWin(s, "slow", "slow.script"));
    // The bot plays quickly against its own slow run on the same seed, so the player is ahead by
    // pace alone and status 0 reports the win.
    const auto race = RunGame(
        s, "--autoplay --pace quick --seed 2 --store " + s.Path("race.json") + " --ghost " + s.Path("slow.script"));
    EXPECT_EQ(race.status, 0) << race.output;
    const auto ghost = GhostStack(race.trace);
    ASSERT_FALSE(ghost.empty());
    EXPECT_LT(ghost.size(), slow.size()) << "it stopped when the player crossed";
    // The ghost's lines must be the opening part of the slow run, frame for frame: being cut off
    // by the player's finish may shorten the stack but not change what came before. The missing
    // OnLevelEndAI below confirms that it never crossed.
    EXPECT_EQ(std::vector<std::string>(slow.begin(), slow.begin() + static_cast<long>(ghost.size())), ghost);
    EXPECT_EQ(race.Count("event", "OnLevelEndAI"), 0);
}

TEST(Ghost, BestRacesTheLevelsKeptRun) {
    Scratch s;
    s.Write("idle.script", "at 1 tap 270 480\n");
    // All three runs share this one store, and their order is the test: the first finds no kept
    // run, the second wins and leaves one, the third races it. Nothing is passed to --record, so
    // the kept run comes from the store's side alone.
    const std::string store = " --store " + s.Path("data/progress.json");
    const auto none = RunGame(s, "--level 3 --ghost best --script " + s.Path("idle.script") + store);
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.output.find("there is no kept run of Level 3 yet"), std::string::npos) << none.output;
    const auto won = RunGame(s, "--level 3 --seed 2 --autoplay --pace quick" + store, SPELLRACE_BINARY, "won.jsonl");
    ASSERT_EQ(won.status, 0) << won.output;
    const auto race = RunGame(s, "--level 3 --ghost best --script " + s.Path("idle.script") + store);
    // Status 1 is a lost race: the player taps once to start and then types nothing, so the kept
    // run gets there first.
    EXPECT_EQ(race.status, 1) << race.output;
    const auto ghost = GhostStack(race.trace), kept = PlayerRace(won.trace);
    ASSERT_FALSE(ghost.empty());
    // Besides being a claim of its own, this bound keeps `kept.begin() + ghost.size()` inside the
    // vector on the next line, which is why it is an ASSERT.
    ASSERT_LE(ghost.size(), kept.size());
    EXPECT_EQ(ghost, std::vector<std::string>(kept.begin(), kept.begin() + static_cast<long>(ghost.size())));
}

TEST(Ghost, APauseInTheRecordedRaceIsNoTimeOfTheGhostsAndOneLeftOpenEndsIt) {
    // The pause button at the top middle, Resume in the middle of the overlay (a 540 × 960 screen).
    const std::string pause = "at 3 down 270 65\nat 3.05 up 270 65\n",
                      resume = "at 3.05 down 270 365\nat 3.05 up 270 365\n";
    struct Case {
        const char* name;
        std::string pauses;
    };
    // The order matters, because the results are compared by index after the loop: 0 is the race
    // with no pause, 1 the one paused and resumed, 2 the one left paused.
    const Case cases[] = {{"plain", ""}, {"paused", pause + resume}, {"left-paused", pause}};
    Scratch s;
    std::vector<std::vector<std::string>> ghosts;
    for (const Case& c : cases) {
        // The pause falls between the two words, at 3 seconds against 1 and 6, so there is ghost
        // activity on both sides of it. The script and the record are overwritten on each pass,
        // while the recorded game's store is named after the case so that progress does not carry
        // over.
        s.Write("play.script", "at 0.5 tap 270 480\nat 1 word CAT\n" + c.pauses + "at 6 word ACT\n");
        const auto played =
            RunGame(s, "--level 1 --seed 2 --seconds 12 --store " + s.Path(std::string(c.name) + ".json") +
                           " --script " + s.Path("play.script") + " --record " + s.Path("rival.script"));
        ASSERT_NE(played.status, 2) << c.name << ": " << played.output;
        s.Write("idle.script", "at 1 tap 270 480\n");
        // The ghost is raced within the pass, before the next case replaces rival.script. The
        // player's tap comes at 1 second instead of 0.5, which GhostStack cancels by counting from
        // OnGameStart.
        const auto race = RunGame(s, "--seconds 12 --store " + s.Path("race.json") + " --ghost " +
                                         s.Path("rival.script") + " --script " + s.Path("idle.script"));
        ASSERT_NE(race.status, 2) << c.name << ": " << race.output;
        ghosts.push_back(GhostStack(race.trace));
    }
    // Resume is pressed at 3.05, the very moment the pause button is let go, so no game time lies
    // between them. Equal stacks mean that even the frame numbers after the pause are unmoved.
    EXPECT_EQ(ghosts[1], ghosts[0]) << "a pause and resume in one moment";
    // What came before the pause (CAT's keys and the runner setting off), then the record stood paused.
    ASSERT_FALSE(ghosts[2].empty());
    // Strictly shorter, because ACT at 6 seconds was never played in the record left paused. The
    // ASSERT also keeps the iterator below within ghosts[0].
    ASSERT_LT(ghosts[2].size(), ghosts[0].size());
    EXPECT_EQ(ghosts[2],
              std::vector<std::string>(ghosts[0].begin(), ghosts[0].begin() + static_cast<long>(ghosts[2].size())));
}

TEST(Ghost, ARecordOfARaceAgainstAGhostNamesItAndReplaysAgainstItAlone) {
    Scratch s;
    RecordWin(s, "quick", "won.script");
    s.Write("idle.script", "at 1.5 tap 270 480\n");
    // The player only taps, so the ghost wins within the 20 seconds and the status is 1. What is
    // recorded is this idle race, with the rival it was run against.
    const auto raced = RunGame(s,
                               "--seconds 20 --store " + s.Path("raced.json") + " --ghost " + s.Path("won.script") +
                                   " --script " + s.Path("idle.script") + " --record " + s.Path("raced.script"),
                               SPELLRACE_BINARY, "raced.jsonl");
    ASSERT_EQ(raced.status, 1) << raced.output;
    // No --ghost is given: the rival has to come out of raced.script itself. A store of its own
    // keeps the first race's progress away from the replay.
    const auto replayed =
        RunGame(s, "--seconds 20 --store " + s.Path("replayed.json") + " --script " + s.Path("raced.script"),
                SPELLRACE_BINARY, "replayed.jsonl");
    EXPECT_EQ(replayed.status, raced.status) << replayed.output;
    // Without this check the traces below could be equal simply because neither of them had a
    // ghost in it.
    ASSERT_FALSE(GhostStack(raced.trace).empty());
    EXPECT_EQ(e2e::GameLines(replayed.trace), e2e::GameLines(raced.trace));
    // Its link carries the rival too.
    const auto link = app::GhostLinkOfFile(s.Path("raced.script"));
    ASSERT_TRUE(link) << link.why();
    // value_or("") turns a failed read into an empty text, which then differs from the record and
    // fails the comparison, instead of reaching into a result that holds no value.
    EXPECT_EQ(app::ReadGhostLink(*link, SPELLRACE_VERSION).value_or(""), s.Read("raced.script"));
    // Against another rival it is another game.
    RecordWin(s, "quick", "ai.script");
    struct Case {
        std::string args;
        const char* message;
    };
    // The first case passes the very file the race was run against, and is still refused: a record
    // that carries a rival takes no --ghost at all. The second is a record of a race against the
    // AI, where a ghost would change the game being replayed.
    const Case cases[] = {
        {"--script " + s.Path("raced.script") + " --ghost " + s.Path("won.script"),
         "it replays against that ghost alone"},
        {"--script " + s.Path("ai.script") + " --ghost " + s.Path("won.script"), "it replays without a ghost"},
    };
    for (const Case& c : cases) {
        const auto run = RunGame(s, c.args + " --store " + s.Path("x.json"));
        EXPECT_EQ(run.status, 2) << c.args;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << ": " << run.output;
    }
}

TEST(Ghost, ARivalThatIsNotARunOfThisLevelIsRefused) {
    Scratch s;
    RecordWin(s, "quick", "won.script");
    s.Write("plain.script", "at 1 tap 270 480\n");
    std::string fast = s.Read("won.script");
    // Swaps just the value of the header's dt field, relying on "games" coming right after it. In
    // "dt 0.02 games", with " dt " found at 40 and " games " at 48, the value starts at 44 and is
    // 48 - 40 - 4 = 4 characters long. The rest of the record stays as it was played.
    fast.replace(fast.find(" dt ") + 4, fast.find(" games ") - fast.find(" dt ") - 4, "0.5");
    s.Write("fast.script", fast);
    struct Case {
        std::string args;
        const char* message;
    };
    // The refusals cover two kinds of trouble: a sound record that does not fit the options given
    // with it, and a file that is no usable record. The default frame is written with all its
    // digits, because a rounded 0.0167 would be a different duration.
    const Case cases[] = {
        {"--level 4 --ghost " + s.Path("won.script"), "is a run of Level 3, not of Level 4"},
        {"--dt 0.02 --ghost " + s.Path("won.script"), "was played with --dt 0.016666666666666666, not --dt 0.02"},
        {"--ghost " + s.Path("plain.script"), "is not a record: its header line"},
        {"--ghost " + s.Path("fast.script"),
         "the record's dt \"0.5\" is not a frame duration in seconds from 0.001 to 0.1"},
        {"--ghost " + s.Path("missing.script"), "does not exist"},
    };
    for (const Case& c : cases) {
        const auto run = RunGame(s, c.args + " --store " + s.Path("x.json"));
        EXPECT_EQ(run.status, 2) << c.args;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << ": " << run.output;
    }
}

// Runs `cmd` through the shell and returns its output with the error stream mixed in. `status`
// becomes the exit code, or -1 when the command could not be started or was ended by a signal, so
// a crash is never taken for an exit code.
std::string Shell(const std::string& cmd, int& status) {
    std::string out;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    char buf[4096];
    while (p && std::fgets(buf, sizeof buf, p)) out += buf;
    const int raw = p ? pclose(p) : -1;
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

TEST(GhostLink, ARecordComesBackFromItsLinkByteForByte) {
    Scratch s;
    struct Case {
        const char* what;
        std::string args;
    };
    const Case cases[] = {
        {"a Level 12 race", "--level 12 --seed 5 --autoplay --pace quick --miss-rate 0.2"},
        {"a slow Level 6 race", "--level 6 --seed 3 --autoplay --pace slow"},
        {"a race with a screen turned in it", "--level 1 --seed 2 --autoplay --script " + s.Path("turn.script")},
        {"a longer frame", "--level 2 --seed 7 --autoplay --dt 0.025"},
        {"a day's race", "--daily 2027-01-05 --seed 2 --autoplay --pace quick"},
    };
    // The cases above hold only this file's path; it has to exist by the time the loop runs the
    // game with it.
    s.Write("turn.script", "at 3 screen 745 1611\n");
    for (const Case& c : cases) {
        const auto run = RunGame(s, c.args + " --store " + s.Path("a.json") + " --record " + s.Path("r.script"));
        ASSERT_NE(run.status, 2) << c.what << ": " << run.output;
        const std::string record = s.Read("r.script");
        const auto link = app::GhostLinkOfFile(s.Path("r.script"));
        ASSERT_TRUE(link) << c.what << ": " << link.why();
        // Each character carries six bits, so 2048 of them hold 1536 bytes, the checksum included.
        EXPECT_LE(link->size(), 2048u) << c.what << ": a link fits in a message";
        // Letters, digits, '-' and '_' need no escaping in a web address. The cast is required
        // because isalnum is undefined for a negative char.
        for (const char c2 : *link)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c2)) || c2 == '-' || c2 == '_') << c.what;
        // The reader takes a whole address as well as the bare code used elsewhere in these tests,
        // and finds the link after "#ghost=".
        const auto back = app::ReadGhostLink("https://example.org/play/#ghost=" + *link, SPELLRACE_VERSION);
        ASSERT_TRUE(back) << c.what << ": " << back.why();
        EXPECT_EQ(*back, record) << c.what;
        // The desktop prints the same link.
        int status = -1;
        // Shell mixes in the error stream, so this equality also shows that nothing besides the
        // link and its newline is printed.
        EXPECT_EQ(Shell(std::string(SPELLRACE_BINARY) + " --make-ghost-link " + s.Path("r.script"), status),
                  std::string(app::kGhostLinkKey) + *link + "\n")
            << c.what;
        EXPECT_EQ(status, 0);
    }
}

/// A link packed by hand as the game packs one, its checksum right: a record of Level 1 played on
/// frames of `dt`, whose one command is the key A `frames` frames after the start.
std::string PackedLink(double dt, uint64_t frames) {
    std::string bytes;
    // Seven bits to a byte, lowest first, with the top bit set on each byte but the last. 540 is 4
    // × 128 + 28, so it becomes 0x9C (28 with the top bit) and then 0x04; 90 fits in the single
    // byte 0x5A, and 1 << 62 takes nine bytes.
    const auto varint = [&bytes](uint64_t v) {
        for (; v >= 0x80; v >>= 7) bytes += static_cast<char>(v | 0x80);
        bytes += static_cast<char>(v);
    };
    // Writes the low byte first whatever the machine's own byte order, since it shifts the value
    // instead of copying memory.
    const auto fixed = [&bytes](uint64_t v, int size) {
        for (int i = 0; i < size; ++i) bytes += static_cast<char>(v >> (8 * i));
    };
    // The length goes ahead of the characters, so an empty text is one zero byte and still holds
    // its place in the layout.
    const auto text = [&](const std::string& t) {
        varint(t.size());
        bytes += t;
    };
    bytes += '\x01';  // the format
    text(SPELLRACE_VERSION);
    varint(1);  // seed
    varint(1);  // level
    // The frame duration travels as the bits of the double, so 1/60 comes back exactly; a rounded
    // value would make the replayed frames differ.
    fixed(std::bit_cast<uint64_t>(dt), 8);
    for (const uint64_t v : {1, 540, 960}) varint(v);  // games, screen
    bytes += '\0';                                     // no finish
    text("");                                          // no rival
    varint(1);                                         // commands
    bytes += '\x03';                                   // a key, its time in frames
    varint(frames);
    text("A");
    // The usual reflected CRC-32: it starts from all ones and is inverted at the end. `0u - (crc &
    // 1u)` is all ones when the low bit is set and zero otherwise, so the polynomial is mixed in
    // without a branch. It covers each byte packed so far, and is then appended outside its own
    // sum.
    uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char b : bytes) {
        crc ^= b;
        for (int i = 0; i < 8; ++i) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    fixed(~crc, 4);
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string link;
    uint32_t acc = 0;
    int bits = 0;
    // `bits` counts the bits in `acc` not yet written, and six go out at a time from the top of
    // those. Three bytes make four characters. Older bits that shift off the top of `acc` have
    // been written already.
    for (const unsigned char b : bytes) {
        acc = (acc << 8) | b;
        for (bits += 8; bits >= 6;) link += kAlphabet[(acc >> (bits -= 6)) & 63];
    }
    // Two or four bits can be left over; they are moved up and filled with zeros to make a last
    // character, with no '=' padding. The single byte 0x01 would give "AQ": six zero bits, then 01
    // followed by four zeros, which is 16.
    if (bits) link += kAlphabet[(acc << (6 - bits)) & 63];
    return link;
}

TEST(GhostLink, ALinkCutShortChangedOrOfALaterVersionIsRefusedWithASentence) {
    Scratch s;
    RecordWin(s, "quick", "won.script");
    const auto won = app::GhostLinkOfFile(s.Path("won.script"));
    ASSERT_TRUE(won) << won.why();
    const std::string link = *won;
    std::string edited = link;
    // The choice between 'A' and 'B' makes sure the character really changes, whatever it was. The
    // middle is used because the last character may hold filler bits.
    edited[edited.size() / 2] = edited[edited.size() / 2] == 'A' ? 'B' : 'A';
    // The same run made by another version of the game: an earlier one's is raced, a later one's not.
    const auto madeBy = [&](const std::string& version) {
        std::string record = s.Read("won.script");
        // Replaces "version " (8 characters) and the number after it in the header, leaving the
        // race untouched. The rewritten record is saved under its version's name so that the round
        // trip can be compared with it.
        record.replace(record.find("version " SPELLRACE_VERSION), 8 + std::string(SPELLRACE_VERSION).size(),
                       "version " + version);
        s.Write(version + ".script", record);
        const auto made = app::GhostLinkOfFile(s.Path(version + ".script"));
        EXPECT_TRUE(made) << version << ": " << made.why();
        return made.value_or("");
    };
    const std::string earlierLink = madeBy("0.9.9");
    EXPECT_EQ(app::ReadGhostLink(earlierLink, SPELLRACE_VERSION).value_or(""), s.Read("0.9.9.script"));
    // Making a link from a record of a later version succeeds; the refusal comes when it is read,
    // where the version in the link is compared with the reader's own.
    const std::string foreignLink = madeBy("9.9.9");
    const char* damaged = "This challenge link is damaged: it was cut short or changed on the way.";
    const std::string packed = PackedLink(1.0 / 60, 90);
    // The control for the packed cases below. If the packing here were wrong, those links would be
    // refused for that reason and the tests of their frame counts and durations would show
    // nothing.
    ASSERT_NE(app::ReadGhostLink(packed, SPELLRACE_VERSION).value_or("").find(" key A\n"), std::string::npos)
        << "the links packed here are read as the game packs them";
    struct Case {
        const char* what;
        std::string link;
        std::string message;
    };
    const Case cases[] = {
        {"cut short", link.substr(0, link.size() - 7), damaged},
        {"cut to its first half", link.substr(0, link.size() / 2), damaged},
        {"one character changed", edited, damaged},
        {"a character no link has", link.substr(0, 10) + "%" + link.substr(11), damaged},
        {"empty", "", damaged},
        // What no link the game makes holds: it must not hang, stop or take forever.
        {"a count of frames no race has", PackedLink(1.0 / 60, uint64_t{1} << 62), damaged},
        {"a frame longer than the runners' step allows", PackedLink(0.5, 4), damaged},
        {"a frame too short for a race to end", PackedLink(1e-8, 4), damaged},
        {"longer than any race's", std::string(1100000, 'A'), damaged},
        {"a later version", foreignLink,
         std::string("This challenge link was made with version 9.9.9 of the game, and this is version ") +
             SPELLRACE_VERSION + ": its run cannot be raced here."},
    };
    for (const Case& c : cases) {
        const auto read = app::ReadGhostLink(c.link, SPELLRACE_VERSION);
        EXPECT_FALSE(read) << c.what;
        // Only the beginning is compared, so the reason may go on after the expected sentence.
        EXPECT_EQ(read.why().substr(0, c.message.size()), c.message) << c.what;
        // The command line takes no empty value at all, nor one as long as the longest link.
        if (c.link.empty() || c.link.size() > app::kLongestGhostLink) continue;
        // The single quotes keep the shell from reading anything into the characters of a changed
        // link.
        const auto run = RunGame(s, "--ghost-link '" + c.link + "' --store " + s.Path("x.json"));
        EXPECT_EQ(run.status, 2) << c.what;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.what << ": " << run.output;
        // The refusal has to come before the race: no game may start and then fail.
        EXPECT_EQ(run.Count("event", "OnGameStart"), 0) << c.what;
    }
}

TEST(GhostLink, NoLinkIsPrintedForAnEditedRecordOrWhereItCannotBeWritten) {
    Scratch s;
    RecordWin(s, "quick", "won.script");
    // A record changed by hand makes no link: its link could not give it back as it is.
    s.Write("edited.script", s.Read("won.script") + "# a note\n");
    const std::string make = std::string(SPELLRACE_BINARY) + " --make-ghost-link ";
    struct Case {
        const char* what;
        std::string command;
        const char* message;
    };
    // A vector, because the second case is added only where the kernel's special files are there
    // to be used.
    std::vector<Case> cases = {
        {"an edited record", make + s.Path("edited.script"), "is not a record as the game writes it"}};
    // The parentheses decide where the error goes. Shell adds "2>&1" after them, so errors reach
    // the pipe while the link alone is sent to /dev/full, which refuses each write for lack of
    // space. Without them the error stream would follow standard output into /dev/full and the
    // message would be lost.
    if (game::testing::kKernelFiles)
        cases.push_back({"a full disk", "(" + make + s.Path("won.script") + " >/dev/full)",
                         "cannot write to the standard output (No space left on device)"});
    for (const Case& c : cases) {
        int status = -1;
        EXPECT_NE(Shell(c.command, status).find(c.message), std::string::npos) << c.what;
        EXPECT_EQ(status, 2) << c.what;
    }
}

}  // namespace

// A race against a ghost opens saying so in the banner under the HUD, whichever way the ghost came: a
// friend's record, a challenge link or the level's kept run. The first touch takes it away.
TEST(Ghost, TheRaceSaysWhatItIsUntilTheFirstTouch) {
    Scratch s;
    RecordWin(s, "quick", "won.script");
    const auto link = app::GhostLinkOfFile(s.Path("won.script"));
    ASSERT_TRUE(link) << link.why();
    struct Case {
        const char* name;
        std::string ghost, ghostLink, store;
        const char* says;
    };
    // The third store is the one RecordWin played on, so it already holds a kept run of Level 3;
    // the first two name stores of their own, and their rival comes from the record or the link.
    const Case cases[] = {
        {"a record", s.Path("won.script"), "", s.Path("a.json"), "Race Level 3: beat this run"},
        {"a link", "", app::kGhostLinkKey + *link, s.Path("b.json"), "Race Level 3: beat this run"},
        {"the kept run", "best", "", s.Path("won.script.json"), "Race your best run of Level 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::Options options;
        options.headless = true;
        options.quiet = true;
        // "best" needs to know whose best run is meant, so the level is named; with a record or a
        // link it stays 0 and the banner still says Level 3, taken from the rival.
        options.level = c.ghost == "best" ? 3 : 0;
        options.ghost = c.ghost;
        options.ghostLink = c.ghostLink;
        options.store = c.store;
        options.analytics = s.Path("analytics.jsonl");
        options.settings = s.Path("settings.json");
        auto opened = app::Session::Open(options);
        ASSERT_TRUE(opened) << opened.why();
        app::Session& session = **opened;
        // One frame is run before the banner is looked at, so the check sees the scene as a player
        // would on the first frame.
        session.runtime().Step(options.dt);
        const game::Banner& banner = *session.level().banner->GetComponent<game::Banner>();
        EXPECT_TRUE(banner.Shown());
        EXPECT_EQ(banner.text->text, c.says);
        // Queued input is taken up by the next Step, so the banner goes only after it. Press and
        // release in one frame are enough of a touch.
        session.runtime().pointer().Queue({engine::PointerInput::Kind::Down, 1, {270, 480}});
        session.runtime().pointer().Queue({engine::PointerInput::Kind::Up, 1, {270, 480}});
        session.runtime().Step(options.dt);
        EXPECT_FALSE(banner.Shown());
    }
}
