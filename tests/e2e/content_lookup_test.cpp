// Where the game finds its levels: beside its own program, as a build tree (a marker file naming the
// way to the sources) or an installation (../share/spellrace) lays them out, wherever that program
// was moved; the option and the environment variable still name a folder; and when nothing is there
// the message says every place it looked.
#include "RunGame.h"

#include "game/level/ContentDir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using e2e::RunGame;
using e2e::Scratch;

namespace {

/// Puts the build's game program at `dir`/bin/spellrace: a hard link when it can, else a copy.
std::string PlaceProgram(const Scratch& s) {
    const fs::path bin = s.Path("bin");
    fs::create_directories(bin);
    std::error_code ec;
    fs::create_hard_link(SPELLRACE_BINARY, bin / "spellrace", ec);
    if (ec) fs::copy_file(SPELLRACE_BINARY, bin / "spellrace");
    return (bin / "spellrace").string();
}

}  // namespace

TEST(ContentLookup, FoundBesideTheProgramOrNamedOrReportedWithEveryPlaceTried) {
    struct Case {
        const char* name;
        const char* marker;    ///< the marker beside the program: a way relative to bin/; null: none
        const char* levelsAt;  ///< where under the scratch folder the levels are copied; null: nowhere
        const char* brokenAt;  ///< where a broken Level1 lies that must not be read; null: nowhere
        std::string extra;     ///< what is added to the command line or the environment
        int status;
        std::vector<std::string> mentions;  ///< folders (under the scratch folder) the message names
    };
    const std::vector<Case> cases = {
        {"installed", nullptr, "share/spellrace", nullptr, "", 0, {}},
        {"build tree", "../sources/content", "sources/content", nullptr, "", 0, {}},
        {"build tree before an installation", "../sources/content", "sources/content", "share/spellrace", "", 0, {}},
        {"the option first", nullptr, "elsewhere", "share/spellrace", "--content {}/elsewhere", 0, {}},
        {"the environment first", nullptr, "elsewhere", "share/spellrace", "env:SPELLRACE_CONTENT={}/elsewhere", 0, {}},
        {"nothing beside the program", nullptr, nullptr, nullptr, "", 2, {"share/spellrace"}},
        {"a marker naming an empty folder", "../gone", nullptr, nullptr, "", 2, {"gone", "share/spellrace"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch s;
        const std::string program = PlaceProgram(s);
        if (c.marker) s.Write("bin/spellrace-content-dir", std::string(c.marker) + "\n");
        if (c.levelsAt) {
            fs::create_directories(s.Path(c.levelsAt));
            fs::copy(game::ContentDir() + "/levels", s.Path(c.levelsAt) + "/levels", fs::copy_options::recursive);
        }
        if (c.brokenAt) {
            fs::create_directories(s.Path(c.brokenAt) + "/levels");
            s.Write(std::string(c.brokenAt) + "/levels/Level1.json", "{}");
        }
        std::string extra = c.extra, env = "env -u SPELLRACE_CONTENT";
        if (const auto at = extra.find("{}"); at != std::string::npos) extra.replace(at, 2, s.dir());
        if (extra.rfind("env:", 0) == 0) env = "env " + extra.substr(4), extra.clear();
        // A fresh working folder, so nothing is found by accident relative to it.
        fs::create_directories(s.Path("cwd"));
        const auto run = RunGame(s, "--store " + s.Path("store.json") + " --level 1 --seconds 1 --seed 1 " + extra,
                                 "cd " + s.Path("cwd") + " && " + env + " " + program);
        EXPECT_EQ(run.status, c.status) << run.output;
        const char* said = c.status == 0 ? "Level1 " : "no game content found";
        EXPECT_NE(run.output.find(said), std::string::npos) << run.output;
        for (const auto& place : c.mentions)
            EXPECT_NE(run.output.find(fs::weakly_canonical(s.Path(place)).string()), std::string::npos)
                << place << ": " << run.output;
    }
}
