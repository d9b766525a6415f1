// The AI's visible figure: it stands on top of the AI's box column, surfs with a trail, celebrates the
// AI's finish and plays a defeat when the player finishes first. It never moves the AI forward.
#pragma once

#include "game/core/Subscriptions.h"
#include "game/runner/RunnerAvatar.h"

namespace game {

/// The AI's avatar (see RunnerAvatar), moved by the AI's events and column.
class PlayerAI : public RunnerAvatar {
public:
    /// OnMovePlayerAI: a box has joined the column; the avatar steps onto it at once.
    void MovePlayerAI();
    /// OnLevelEndAI: the AI has crossed its finish line.
    void LevelEndHandler();
    /// OnLevelFinishAI: the AI rests on a bonus tile; the win pose for good.
    void LevelFinished();
    /// OnLevelEnd: the player has crossed its finish line first.
    void LevelFail();

protected:
    void Update() override;

private:
    /// OnBoxDroppedAI: starts MovePlayerAIDelay.
    void BoxDroppedHandler();
    /// Comes down with the column after a drop: trail off, wait 0.25 s, 0.2 s slide, trail on 0.1 s later.
    engine::Sequence MovePlayerAIDelay();
    /// The avatar's place: just above the column's top face.
    [[nodiscard]] static float StandingHeight();

    /// What it listens to while enabled.
    Subscriptions subscriptions{this, Listens<On<EventManager::OnMovePlayerAI, &PlayerAI::MovePlayerAI>,
                                              On<EventManager::OnLevelEndAI, &PlayerAI::LevelEndHandler>,
                                              On<EventManager::OnLevelEnd, &PlayerAI::LevelFail>,
                                              On<EventManager::OnLevelFinishAI, &PlayerAI::LevelFinished>,
                                              On<EventManager::OnBoxDroppedAI, &PlayerAI::BoxDroppedHandler>>};
};

}  // namespace game
