// Seeded bot games replayed against traces recorded earlier: the same bus events on the same
// frames, the same store writes and outcome, every payload position within 1e-4. A change that
// only makes the game faster must leave these traces as they are.
#include "RunGame.h"

#include <gtest/gtest.h>

#include <cmath>

using e2e::RunGame;
using e2e::Scratch;
using nlohmann::json;

namespace {

constexpr double kPositionTolerance = 1e-4;

/// The lines that say what happened: saves are left out, since when a frame's saves reach the disk
/// is the store's business, not the game's.
std::vector<json> Happenings(const std::vector<json>& trace) {
    std::vector<json> out;
    for (const auto& line : trace)
        if (line.value("store", "") != "save") out.push_back(line);
    return out;
}

/// Empty when `actual` matches `expected`; otherwise where they first differ.
std::string Difference(const json& expected, const json& actual, const std::string& at) {
    if (expected.is_number() && actual.is_number()) {
        if (expected.is_number_float() || actual.is_number_float()) {
            const double e = expected.get<double>(), a = actual.get<double>();
            return std::fabs(e - a) <= kPositionTolerance ? ""
                                                          : at + ": " + expected.dump() + " became " + actual.dump();
        }
        return expected == actual ? "" : at + ": " + expected.dump() + " became " + actual.dump();
    }
    if (expected.type() != actual.type() || expected.size() != actual.size())
        return at + ": " + expected.dump() + " became " + actual.dump();
    if (expected.is_object()) {
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            if (!actual.contains(it.key())) return at + "." + it.key() + " is missing";
            if (auto d = Difference(*it, actual[it.key()], at + "." + it.key()); !d.empty()) return d;
        }
        return "";
    }
    if (expected.is_array()) {
        for (size_t i = 0; i < expected.size(); ++i)
            if (auto d = Difference(expected[i], actual[i], at + "[" + std::to_string(i) + "]"); !d.empty()) return d;
        return "";
    }
    return expected == actual ? "" : at + ": " + expected.dump() + " became " + actual.dump();
}

struct RecordedGame {
    int level;
    int seed;
    const char* trace;
};

class TraceReplay : public testing::TestWithParam<RecordedGame> {};

TEST_P(TraceReplay, TheBotPlaysTheSameGameAsRecorded) {
    const RecordedGame& game = GetParam();
    Scratch s;
    // The recorded store stood at the level played, so the level choice is the same either way.
    s.Write("store.json", "{\"CURRENT_LEVEL\": " + std::to_string(game.level) + "}");
    const auto run = RunGame(s, "--autoplay --until end --store " + s.Path("store.json") + " --level " +
                                    std::to_string(game.level) + " --seed " + std::to_string(game.seed));
    ASSERT_EQ(run.status, 0) << run.output;

    const auto expected = Happenings(e2e::ReadTrace(std::string(SPELLRACE_TEST_DATA) + "/traces/" + game.trace));
    const auto actual = Happenings(run.trace);
    ASSERT_FALSE(expected.empty());
    for (size_t i = 0; i < std::min(expected.size(), actual.size()); ++i) {
        const std::string d = Difference(expected[i], actual[i], "line " + std::to_string(i + 1));
        ASSERT_TRUE(d.empty()) << d;
    }
    EXPECT_EQ(actual.size(), expected.size());
    EXPECT_EQ(actual.back().value("outcome", ""), "win");
}

INSTANTIATE_TEST_SUITE_P(Levels, TraceReplay,
                         testing::Values(RecordedGame{1, 1, "level1-seed1.jsonl"},
                                         RecordedGame{12, 12, "level12-seed12.jsonl"}),
                         [](const testing::TestParamInfo<RecordedGame>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
