// Each game is one race of the level in this process, seeded as the balance tool seeds its games.
#include "tools/levelgen/Vouch.h"

#include "game/level/GeneratedLevels.h"
#include "tools/autoplay/BotRace.h"

#include <cmath>
#include <cstdio>

namespace levelgen {

// Plays levels with the bot and judges the shares it wins. AuthoredAverage and VouchLevel both get
// their games from PlayLevel; MissedBands only reads the counts, around a centre the caller passes
// in. A pace left out keeps zero games and so a share of 0, which means MissedBands needs results
// for the quick, average and slow paces.
LevelGames PlayLevel(const game::LevelData& level, int paceLevel, int seeds,
                     const std::array<bool, kPaces.size()>& paces) {
    LevelGames out{};
    for (size_t p = 0; p < kPaces.size(); ++p) {
        if (!paces[p]) continue;
        const tools::AutoplayPace pace = *tools::PaceNamed(kPaces[p]);
        for (int seed = 1; seed <= seeds; ++seed) {
            const tools::BotRaceResult race = tools::PlayBotRace(level, paceLevel, pace, static_cast<uint64_t>(seed));
            ++out[p].games;
            if (race.won) {
                ++out[p].wins;
                out[p].winSeconds += race.seconds;
            }
        }
    }
    return out;
}

std::string MissedBands(const LevelGames& games, double authoredAverage) {
    std::string missed;
    // Rounding is for the message only; the bands are tested on the exact shares.
    const auto percent = [](double share) { return static_cast<int>(std::lround(100 * share)); };
    const auto miss = [&](const char* pace, double share, int low, int high) {
        char text[96];
        std::snprintf(text, sizeof text, "%s%s %d %% (band %d–%d %%)", missed.empty() ? "" : ", ", pace, percent(share),
                      low, high);
        missed += text;
    };
    const double average = games[kAverage].Share();
    // The small margin keeps a share right on the edge inside: 28 of 40 against 22 of 40 is 0.70
    // against 0.55, and rounding could put that difference just above 0.15.
    if (std::fabs(average - authoredAverage) > kBandPoints + 1e-9)
        miss("average", average, percent(std::max(0.0, authoredAverage - kBandPoints)),
             percent(std::min(1.0, authoredAverage + kBandPoints)));
    // Indexes 0 and 3 are quick and slow in kPaces; eager has no band. Of 40 games, 36 quick wins
    // pass and 35 miss.
    if (games[0].Share() < kQuickShare) miss("quick", games[0].Share(), percent(kQuickShare), 100);
    if (games[3].Share() < kSlowShare) miss("slow", games[3].Share(), percent(kSlowShare), 100);
    return missed;
}

double AuthoredAverage(const std::string& contentDir, int difficulty, int seeds) {
    const game::LevelData level = game::LoadLevel(contentDir, difficulty);
    return PlayLevel(level, difficulty, seeds, {false, true, false, false})[kAverage].Share();
}

Vouched VouchLevel(const game::WordList& words, uint64_t seed, int difficulty, double authoredAverage, int seeds,
                   const std::string& file, int number) {
    Vouched v;
    for (v.retry = 0; v.retry < game::kMostRetries; ++v.retry) {
        // Each try derives from the first seed and the retry count, not from the seed before.
        v.seed = game::RetrySeed(seed, v.retry);
        v.level = game::GenerateLevel(words, v.seed, difficulty, file, number);
        v.games = PlayLevel(v.level.level, difficulty, seeds, {true, true, true, true});
        if ((v.inBands = MissedBands(v.games, authoredAverage).empty())) return v;
    }
    // The loop ended one past the last try; stepping back makes `retry` match the seed, level and
    // games still held in `v`.
    --v.retry;
    return v;
}

}  // namespace levelgen
