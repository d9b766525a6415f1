// The daily race from the command line: the day's level as the generator makes it, played apart from
// the progress, kept as that day's best, and raced by a friend from the link of that run; and an
// endless level, played, kept and raced the same way.
#include "RunGame.h"
#include "app/GhostLink.h"
#include "game/core/Days.h"
#include "game/level/CameraData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using e2e::RunGame;
using e2e::Scratch;

/// The standard output of the level generator beside the game binary, run with `args`.
std::string Generated(const std::string& args) {
    // The generator is looked up beside the game binary, so both come from the same build. The
    // arguments go to the shell as written, which splits them at spaces.
    const std::string cmd =
        (std::filesystem::path(SPELLRACE_BINARY).parent_path() / "spellrace-levelgen").string() + " " + args;
    std::string out;
    // The pipe carries standard output only, so warnings on standard error never reach the
    // compared text. When the pipe can't be opened, the loop below ends at once and the result is
    // empty.
    FILE* p = popen(cmd.c_str(), "r");
    // A line longer than the buffer arrives in pieces. Appending them in order restores it,
    // newline included, which matters because the text is hashed.
    char buf[4096];
    while (p && std::fgets(buf, sizeof buf, p)) out += buf;
    if (p) pclose(p);
    return out;
}

// Writes a level text's hash the way the trace's levelHash field does: 16 lowercase hex digits
// padded with zeros, so a hash of 0x2a becomes 000000000000002a. Without the padding, a hash with
// leading zeros would not compare equal.
std::string Digest(const std::string& text) {
    char digest[24];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(game::LevelHash(text)));
    return digest;
}

/// The scenes the run opened, in order.
std::vector<std::string> Scenes(const e2e::Run& run) {
    std::vector<std::string> out;
    for (const auto& l : run.trace)
        if (l.contains("scene")) out.push_back(l["scene"]);
    return out;
}

// Compared byte for byte after a daily race, so even a rewrite of the same values with other
// spacing or no final newline would show.
constexpr const char* kProgress = "{\"CURRENT_LEVEL\": 5, \"DIAMONDS\": 40}\n";

}  // namespace

TEST(Daily, TheGameRacesTheLevelTheGeneratorMakesForTheDay) {
    Scratch s;
    for (const char* date : {"2027-01-04", "2027-03-14", "2031-12-31"}) {
        // A tenth of a second is enough, as the level is generated when its scene opens. No
        // outcome is reached, and a run that merely uses up its time exits with 0.
        const auto run = RunGame(s, std::string("--daily ") + date + " --seconds 0.1 --store " + s.Path("p.json"));
        ASSERT_EQ(run.status, 0) << date << ": " << run.output;
        const auto made = run.Lines("generated", std::string("Daily") + date);
        ASSERT_EQ(made.size(), 1u) << date;
        const std::string text = Generated(std::string("--daily ") + date);
        // Rules out a generator that printed nothing, so that a failure of the next check means
        // two different levels.
        ASSERT_FALSE(text.empty()) << date;
        // The hash covers all of the generator's output, so the two programs must agree on the
        // level to the last byte.
        EXPECT_EQ(made[0]["levelHash"], Digest(text)) << date;
    }
}

TEST(Daily, ADaysRaceIsKeptApartFromTheProgressAsThatDaysBest) {
    Scratch s;
    s.Write("progress.json", kProgress);
    const auto run =
        RunGame(s, "--daily 2027-01-05 --seed 2 --autoplay --pace quick --store " + s.Path("progress.json"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Daily2027-01-05 win"), std::string::npos) << run.output;
    EXPECT_EQ(s.Read("progress.json"), kProgress) << "the four progress integers are never touched";
    // The file check above would miss a write of unchanged values; the trace shows that no write
    // or save was even attempted.
    EXPECT_EQ(run.Count("store", "set"), 0);
    EXPECT_EQ(run.Count("store", "save"), 0);
    EXPECT_EQ(run.Lines("analytics", "level_started").at(0)["label"], "Daily2027-01-05");
    const auto stats = nlohmann::json::parse(s.Read("stats.json"));
    ASSERT_TRUE(stats["days"].contains("2027-01-05")) << stats.dump();
    EXPECT_GE(stats["days"]["2027-01-05"]["stars"].get<int>(), 1);
    EXPECT_GT(stats["days"]["2027-01-05"]["bestTime"].get<double>(), 0);
    EXPECT_FALSE(stats.contains("levels")) << "no authored level's stats";
    const std::string kept = s.Read("records/Daily-2027-01-05.script");
    // A day's run carries level 0 in its header, and the day field tells which level to generate
    // for the replay.
    EXPECT_NE(kept.find(" level 0 "), std::string::npos) << kept;
    EXPECT_NE(kept.find(" day 2027-01-05"), std::string::npos) << kept;
}

TEST(Daily, ALostDayIsRacedAgainAndAWonOneGoesBackToTheStoredLevel) {
    Scratch s;
    s.Write("lost.json", kProgress);
    const auto lost =
        RunGame(s, "--daily 2027-01-05 --seed 4 --autoplay --pace slow --games 2 --store " + s.Path("lost.json"));
    EXPECT_EQ(lost.status, 1) << lost.output;
    EXPECT_EQ(Scenes(lost), (std::vector<std::string>{"Daily2027-01-05", "Daily2027-01-05"}));
    s.Write("won.json", kProgress);
    const auto won =
        RunGame(s, "--daily 2027-01-05 --seed 2 --autoplay --pace quick --games 2 --store " + s.Path("won.json"));
    // Only the scenes opened and their labels count here; how the second race, on Level 5, ends
    // does not matter.
    EXPECT_EQ(Scenes(won), (std::vector<std::string>{"Daily2027-01-05", "Level5"}));
    EXPECT_EQ(won.Lines("analytics", "level_started").at(1)["label"], "Level 5") << "the stored level as it was";
}

TEST(Daily, AFriendsDailyLinkRacesThatDaysLevelAgainstTheRun) {
    Scratch s;
    const auto mine =
        RunGame(s, "--daily 2027-01-05 --seed 2 --autoplay --pace quick --store " + s.Path("me/progress.json"));
    ASSERT_EQ(mine.status, 0) << mine.output;
    const auto link = app::GhostLinkOfFile(s.Path("me/records/Daily-2027-01-05.script"));
    ASSERT_TRUE(link) << link.why();
    // The friend's store lies in a folder of its own, away from the first player's records, so the
    // rival can only come from the link.
    const std::string friendStore = " --store " + s.Path("friend/progress.json");
    // Here the link follows its key, quoted for the shell; further down it is passed bare. Both
    // forms must be accepted.
    const auto race = RunGame(s, "--ghost-link '" + std::string(app::kGhostLinkKey) + *link +
                                     "' --seed 9 --autoplay --pace slow" + friendStore);
    EXPECT_EQ(race.status, 1) << "the quick run beats the slow friend: " << race.output;
    EXPECT_EQ(Scenes(race), std::vector<std::string>{"Daily2027-01-05"});
    EXPECT_EQ(race.Lines("generated", "Daily2027-01-05").at(0)["levelHash"],
              mine.Lines("generated", "Daily2027-01-05").at(0)["levelHash"]);
    EXPECT_GT(race.Count("ghost", "OnMovePlayer"), 0) << "the run is the rival";
    EXPECT_EQ(race.Count("event", "OnLevelFailAI"), 0);
    // A link brings its own day, so naming another one is a contradiction: the game stops with
    // status 2 and names both days.
    const auto otherDay = RunGame(s, "--daily 2027-01-06 --ghost-link " + *link + " --autoplay" + friendStore);
    EXPECT_EQ(otherDay.status, 2);
    EXPECT_NE(otherDay.output.find("is a run of the daily race of 2027-01-05, not of the daily race of 2027-01-06"),
              std::string::npos)
        << otherDay.output;
}

TEST(Daily, TheMenusDailyAndTheMapsMoreLevelsOpenTheDayAndTheNextEndlessLevel) {
    Scratch s;
    // On the 540 × 960 screen: DAILY under the menu's LEVELS button; MORE LEVELS in the middle of the
    // map's footer, shown once the authored levels are won.
    s.Write("daily.script", "at 0.5 tap 57 337\n");
    // Two taps in order: the first opens the map from the menu, the second, 0.3 seconds later,
    // presses the button in its footer.
    s.Write("more.script", "at 0.5 tap 57 217\nat 0.8 tap 270 895\n");
    s.Write("progress.json", "{\"CURRENT_LEVEL\": 13}\n");
    const std::string store = " --seconds 1.5 --store " + s.Path("progress.json");
    const auto daily = RunGame(s, "--script " + s.Path("daily.script") + store);
    ASSERT_EQ(daily.status, 0) << daily.output;
    const std::string today = "Daily" + game::DateOfDay(game::TodayUtc());
    // Other scenes may open before the tap takes effect, so only the last one is compared.
    EXPECT_EQ(Scenes(daily).back(), today);
    EXPECT_EQ(daily.Lines("generated", today).size(), 1u);
    const auto more = RunGame(s, "--script " + s.Path("more.script") + store);
    ASSERT_EQ(more.status, 0) << more.output;
    EXPECT_EQ(Scenes(more).back(), "Level13");
    EXPECT_EQ(more.Lines("generated", "Level13").at(0)["levelHash"], Digest(Generated("--endless 13")));
    // Opening an endless level without winning it leaves the stored level alone.
    EXPECT_EQ(nlohmann::json::parse(s.Read("progress.json"))["CURRENT_LEVEL"], 13);
}

TEST(Daily, OnlyTheRunsOfTheLatestDaysAreKept) {
    Scratch s;
    std::filesystem::create_directories(s.Path("records"));
    const int64_t first = *game::DayNumber("2026-10-01");
    // The 61 days run from 2026-10-01 to 2026-11-30. The win below adds a 62nd, so keeping 60
    // drops October 1 and 2, and October 3 becomes the oldest left.
    for (int64_t d = 0; d < 61; ++d) s.Write("records/Daily-" + game::DateOfDay(first + d) + ".script", "an old run\n");
    s.Write("records/Level3.script", "a level's run\n");
    const auto run =
        RunGame(s, "--daily 2027-01-05 --seed 2 --autoplay --pace quick --store " + s.Path("progress.json"));
    ASSERT_EQ(run.status, 0) << run.output;
    size_t days = 0;
    // Adds one for each file name that starts with the daily prefix, so Level3's record in the
    // same folder is not counted.
    for (const auto& entry : std::filesystem::directory_iterator(s.Path("records")))
        days += entry.path().filename().string().rfind("Daily-", 0) == 0;
    EXPECT_EQ(days, 60u) << "as many days as the stats keep";
    EXPECT_TRUE(std::filesystem::exists(s.Path("records/Daily-2027-01-05.script")));
    EXPECT_FALSE(std::filesystem::exists(s.Path("records/Daily-2026-10-02.script"))) << "the oldest go";
    EXPECT_TRUE(std::filesystem::exists(s.Path("records/Daily-2026-10-03.script")));
    EXPECT_EQ(s.Read("records/Level3.script"), "a level's run\n");
}

TEST(Endless, AnEndlessLevelIsKeptByItsNumberAndRacedFromItsLink) {
    Scratch s;
    // A record of no input names the game: endless Level 13, two games, for the bot to play.
    s.Write("thirteen.script", "record version 1.0.0 seed 2 level 13 dt 0.016666666666666666 games 2 screen 540 960\n");
    // The stored level, 16, differs from the 13 being raced, so a mix-up of the two would show in
    // the scenes and in the stats below.
    s.Write("progress.json", "{\"CURRENT_LEVEL\": 16, \"LAST_RANDOM_LEVEL\": 7}\n");
    const auto won = RunGame(
        s, "--script " + s.Path("thirteen.script") + " --autoplay --pace quick --store " + s.Path("progress.json"));
    ASSERT_EQ(won.status, 0) << won.output;
    EXPECT_EQ(Scenes(won), (std::vector<std::string>{"Level13", "Level7"}))
        << "NEXT replays the stored level's scene, as before";
    EXPECT_EQ(won.Lines("generated", "Level13").at(0)["levelHash"], Digest(Generated("--endless 13")));
    const auto stats = nlohmann::json::parse(s.Read("stats.json"));
    EXPECT_EQ(stats["endlessWon"], 13);
    EXPECT_GE(stats["levels"]["13"]["stars"].get<int>(), 1);
    // The endless level wrote no progress: the first write is the next game's win.
    int64_t nextOpened = -1, firstWrite = -1;
    // Both searches keep the first match only, since later games' lines would move the frames.
    for (const auto& l : won.trace) {
        if (l.value("scene", "") == "Level7" && nextOpened < 0) nextOpened = l["frame"];
        if (l.value("store", "") == "set" && firstWrite < 0) firstWrite = l["frame"];
    }
    // This also proves that a write took place: with none, firstWrite stays -1 and the comparison
    // fails.
    EXPECT_GT(firstWrite, nextOpened);
    const auto link = app::GhostLinkOfFile(s.Path("records/Level13.script"));
    ASSERT_TRUE(link) << link.why();
    const auto race =
        RunGame(s, "--ghost-link " + *link + " --seed 9 --autoplay --pace slow --store " + s.Path("friend.json"));
    EXPECT_EQ(race.status, 1) << race.output;
    EXPECT_EQ(Scenes(race), std::vector<std::string>{"Level13"});
    EXPECT_GT(race.Count("ghost", "OnMovePlayer"), 0);
}
