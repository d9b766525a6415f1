// The stars of a won race: the first for the win, the second for the margin over the rival, the third
// for the diamonds taken, as much as the level's stars field asks; the level's best is kept in the stats.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/core/LevelId.h"
#include "game/core/Subscriptions.h"
#include "game/level/LevelData.h"

#include <optional>

namespace game {

/// Which stars a won race earned beyond the win's own.
struct EarnedStars {
    bool margin = false;    ///< the rival still had the level's margin to run
    bool diamonds = false;  ///< the level's diamonds were taken

    [[nodiscard]] int Count() const { return 1 + int(margin) + int(diamonds); }
    [[nodiscard]] bool operator==(const EarnedStars&) const = default;
};

/// The stars of a won race: `rivalLeft` is the way (track units) the rival still had to run when the
/// player crossed the finish line, counted in whole boxes as the win view tells it (WholeBoxes);
/// `diamonds` the diamonds taken in the race.
[[nodiscard]] EarnedStars StarsOfRace(const StarsData& need, float rivalLeft, int diamonds);

/// On a manager of the level scene, for the whole race. It times the race from the first tap
/// (OnGameStart) to the finish line (OnLevelEnd), takes the rival's way left there (the rival stops
/// when the player crosses), and at the win (OnLevelFinish) works out the stars and records them with
/// the time in the stats (RecordWin), in the frame whose end saves the win's progress.
class RaceStars : public engine::Component {
public:
    LevelId level;  ///< the scene's level, whose stats the win goes to
    StarsData need;
    engine::Ref<engine::GameObject> rival;  ///< the rival's runner
    float rivalFinishZ = 0;

    /// The stars of the race, once it is won.
    [[nodiscard]] const std::optional<EarnedStars>& earned() const { return earned_; }
    /// Seconds from the first tap to the finish line, once both were seen.
    [[nodiscard]] std::optional<double> seconds() const;
    /// The level's best stars before this race was won.
    [[nodiscard]] int bestBefore() const { return bestBefore_; }

private:
    void GameStarted();
    void LevelEnded();
    void LevelFinished();

    std::optional<double> startedAt_, finishedAt_;
    float rivalLeft_ = 0;
    bool afterLastLevel_ = false;  ///< the stored level was past the last authored one at the start
    std::optional<EarnedStars> earned_;
    int bestBefore_ = 0;

    /// What it listens to while enabled.
    Subscriptions subscriptions{this, Listens<On<EventManager::OnGameStart, &RaceStars::GameStarted>,
                                              On<EventManager::OnLevelEnd, &RaceStars::LevelEnded>,
                                              On<EventManager::OnLevelFinish, &RaceStars::LevelFinished>>};
};

}  // namespace game
