// The figures a headless run writes for the balance tool (--framing-stats), checked against the same
// run's trace: the run's frames from the first tap to the finish line or the rival's, the frame of each
// accepted word, and the frames the runner stood, a wall too low for its stack included.
#include "RunGame.h"

#include <gtest/gtest.h>

#include <fstream>

using e2e::RunGame;
using e2e::Scratch;
using nlohmann::json;

namespace {

/// The frame of the first trace line raising `event`; -1 when none does.
int64_t FrameOf(const e2e::Run& run, const char* event) {
    const auto lines = run.Lines("event", event);
    return lines.empty() ? -1 : lines.front()["frame"].get<int64_t>();
}

/// The run frame of each accepted word, counted from 1 for the first tap's.
std::vector<int64_t> WordFrames(const e2e::Run& run) {
    std::vector<int64_t> out;
    for (const json& line : run.Lines("event", "OnCheeringText"))
        out.push_back(line["frame"].get<int64_t>() - FrameOf(run, "OnGameStart") + 1);
    return out;
}

json Figures(const Scratch& s) {
    std::ifstream in(s.Path("figures.json"));
    return json::parse(in);
}

TEST(FramingStats, ARunHeldAtAWallStandsFromItsFirstTapUntilTheRivalFinishes) {
    Scratch s;
    // CAT's three boxes are one short of Level 1's wall of four, 16 units ahead.
    s.Write("play.script", "at 0.5 tap 270 480\nat 1 word CAT\n");
    const auto run = RunGame(s, "--level 1 --seed 2 --until end --store " + s.Path("store.json") + " --script " +
                                    s.Path("play.script") + " --framing-stats " + s.Path("figures.json"));
    ASSERT_EQ(run.status, 1) << run.output;
    const json f = Figures(s);
    EXPECT_EQ(f["runFrames"].get<int64_t>(), FrameOf(run, "OnLevelEndAI") - FrameOf(run, "OnGameStart"));
    EXPECT_EQ(f["wordFrames"].get<std::vector<int64_t>>(), WordFrames(run));
    // It moved only from the word to 0.7 before the wall's face, at 4 units a second.
    const int64_t moving = f["runFrames"].get<int64_t>() - f["standingFrames"].get<int64_t>();
    EXPECT_NEAR(double(moving), (16 - 0.7) / 4 * 60, 3);
}

TEST(FramingStats, AWonRunEndsAtTheFinishLineWithEveryWordOnItsFrame) {
    Scratch s;
    s.Write("store.json", "{\"CURRENT_LEVEL\": 5}");
    const auto run = RunGame(s, "--autoplay --until end --level 5 --seed 3 --store " + s.Path("store.json") +
                                    " --framing-stats " + s.Path("figures.json"));
    ASSERT_EQ(run.status, 0) << run.output;
    const json f = Figures(s);
    EXPECT_EQ(f["runFrames"].get<int64_t>(), FrameOf(run, "OnLevelEnd") - FrameOf(run, "OnGameStart"));
    const auto words = f["wordFrames"].get<std::vector<int64_t>>();
    EXPECT_GE(words.size(), 2u);
    EXPECT_EQ(words, WordFrames(run));
    EXPECT_GT(f["standingFrames"].get<int64_t>(), words.front()) << "it stood at least until its first word";
    EXPECT_LT(f["standingFrames"].get<int64_t>(), f["runFrames"].get<int64_t>());
}

}  // namespace
