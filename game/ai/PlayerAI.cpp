// The frame step keeps the surfing pose and the trail in line with the column once the race is on;
// the drop sequence may switch the trail off for a moment, the frame step switches it back on.
#include "game/ai/PlayerAI.h"

#include "engine/render/avatar_pose.h"
#include "engine/scene/scene.h"
#include "game/ai/StackManagerAI.h"
#include "game/core/GameManager.h"

namespace game {

void PlayerAI::Update() {
    if (isLevelFinished) return;
    const GameManager* game = GameManager::Instance();
    const StackManagerAI* stack = StackManagerAI::Instance();
    if (!game || !stack || !game->isGameStarted || game->isGameOverAI) return;
    const bool surfing = !stack->boxList.empty();
    anim->SetBool(engine::pose::kSurfing, surfing);
    trailFX->SetActive(surfing);
}

float PlayerAI::StandingHeight() {
    const StackManagerAI* stack = StackManagerAI::Instance();
    return static_cast<float>(stack ? stack->boxList.size() : 0) + 0.1f;
}

void PlayerAI::MovePlayerAI() {
    // A slide already under way would otherwise carry the avatar back down below the new box.
    StepOntoStack(&PlayerAI::StandingHeight);
}

void PlayerAI::BoxDroppedHandler() { StartSequence(MovePlayerAIDelay()); }

engine::Sequence PlayerAI::MovePlayerAIDelay() { return SettleWithStack(&PlayerAI::StandingHeight); }

void PlayerAI::LevelEndHandler() {
    isLevelEnd = true;
    Confetti();
}

void PlayerAI::LevelFinished() {
    isLevelFinished = true;
    anim->SetBool(engine::pose::kSurfing, false);
    anim->SetBool(engine::pose::kWin, true);
    Confetti();
}

void PlayerAI::LevelFail() {
    if (GameManager* game = GameManager::Instance()) game->GameOverAI();
    anim->SetBool(engine::pose::kSurfing, false);
    anim->SetTrigger(engine::pose::kDefeat);
}

}  // namespace game
