// What a generated level costs: reading the common word list, generating a level of a seed at a
// difficulty, and vouching for it as the level generator's check does (the balance bot's 160 races:
// 40 seeds at four paces, in this process). A phone makes a level at its start or its menu; the
// vouch is the designer's, run before levels ship.
#include "game/level/ContentDir.h"
#include "game/level/LevelGenerator.h"
#include "tools/levelgen/Vouch.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

const game::WordList& Words() {
    static const game::WordList words = game::WordList::Read(game::ContentDir());
    return words;
}

void ReadWordList(benchmark::State& state) {
    const std::string content = game::ContentDir();
    for (auto _ : state) benchmark::DoNotOptimize(game::WordList::Read(content));
}

/// A new seed every iteration: drafts refused by the level check are part of the cost.
void Generate(benchmark::State& state) {
    const int difficulty = static_cast<int>(state.range(0));
    uint64_t seed = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(game::GenerateLevel(Words(), seed++, difficulty, "bench", difficulty));
}

void Vouch(benchmark::State& state) {
    const int difficulty = static_cast<int>(state.range(0));
    const game::GeneratedLevel made = game::GenerateLevel(Words(), 1, difficulty, "bench", difficulty);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            levelgen::PlayLevel(made.level, difficulty, levelgen::kDefaultSeeds, {true, true, true, true}));
}

}  // namespace

BENCHMARK(ReadWordList)->Name("LevelGen/read-word-list")->Unit(benchmark::kMillisecond);
BENCHMARK(Generate)->Name("LevelGen/generate")->Arg(1)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK(Vouch)->Name("LevelGen/vouch")->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
