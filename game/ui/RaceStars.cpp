// The margin is read when the player crosses the line, before anything moves the rival again; the
// diamonds at the win, once the level-end area has given all it has.
#include "game/ui/RaceStars.h"

#include "engine/scene/runtime.h"
#include "game/core/Days.h"
#include "game/core/GameManager.h"
#include "game/core/Progress.h"
#include "game/core/Stats.h"
#include "game/ui/ResultCaptions.h"

namespace game {

EarnedStars StarsOfRace(const StarsData& need, float rivalLeft, int diamonds) {
    return {WholeBoxes(rivalLeft) >= need.margin, diamonds >= need.diamonds};
}

void RaceStars::GameStarted() {
    if (startedAt_) return;
    startedAt_ = engine::Runtime::Current()->time();
    // A generated level is no replay of an authored one.
    afterLastLevel_ = !level.IsGenerated() && ReadStoredProgress(kCurrentLevelKey, 1) > kAuthoredLevels;
}

void RaceStars::LevelEnded() {
    if (finishedAt_) return;
    finishedAt_ = engine::Runtime::Current()->time();
    if (const engine::GameObject* r = rival.Get()) rivalLeft_ = rivalFinishZ - r->Position().z;
}

void RaceStars::LevelFinished() {
    if (earned_) return;
    const GameManager* game = GameManager::Instance();
    earned_ = StarsOfRace(need, rivalLeft_, game ? game->bonuscoins : 0);
    bestBefore_ = ReadStats().Level(level).stars;
    RecordWin(level, earned_->Count(), seconds(), afterLastLevel_, TodayUtc());
}

std::optional<double> RaceStars::seconds() const {
    if (!startedAt_ || !finishedAt_) return std::nullopt;
    return *finishedAt_ - *startedAt_;
}

}  // namespace game
