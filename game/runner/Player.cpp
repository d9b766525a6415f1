// The avatar's heights are read from the stack when each step runs, so a drop or a new box between a
// sequence's start and its tween is always accounted for.
#include "game/runner/Player.h"

#include "engine/render/avatar_pose.h"
#include "engine/scene/scene.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/runner/StackManager.h"

namespace game {

namespace {
constexpr double kHopDuration = 0.03;  // seconds up, and as long down again
constexpr float kHopHeight = 0.1f;
}  // namespace

float Player::StandHeight() {
    const StackManager* stack = StackManager::Instance();
    return static_cast<float>(stack ? stack->boxList.size() : 0) + kStandOffset;
}

void Player::SetTrail(bool on) {
    if (engine::GameObject* trail = trailFX.Get()) trail->SetActive(on);
}

void Player::SurfAnimaion() {
    anim->SetBool(engine::pose::kSurfing, true);
    SetTrail(true);
}

void Player::IdleAnimaion() {
    anim->SetBool(engine::pose::kSurfing, false);
    SetTrail(false);
}

void Player::MovePlayer() {
    SetTrail(false);
    // The new top is authoritative; a way down still under way aims at an older stack.
    StepOntoStack(&Player::StandHeight);
    Jump();
}

void Player::Jump() {
    engine::TweenSpec hop;
    hop.target = gameObject().SelfRef();
    hop.to = {0, gameObject().Position().y + kHopHeight, 0};
    hop.heightOnly = true;
    hop.duration = kHopDuration;
    hop.loops = 2;
    hop.pingPong = true;
    scene().tweens().Start(std::move(hop));
}

void Player::StartMovePlayerDelay() { StartSequence(MovePlayerDelay()); }

engine::Sequence Player::MovePlayerDelay() { return SettleWithStack(&Player::StandHeight); }

void Player::LevelEndHandler() {
    isLevelEnd = true;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayLevelEndSound();
    Confetti();
}

void Player::LevelFinished() {
    isLevelFinished = true;
    anim->SetBool(engine::pose::kFalling, false);
    anim->SetBool(engine::pose::kSurfing, false);
    anim->SetBool(engine::pose::kWin, true);
    Confetti();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayWinSound();
}

void Player::LevelFail() {
    if (GameManager* game = GameManager::Instance()) game->GameOver();
    anim->SetBool(engine::pose::kFalling, false);
    anim->SetBool(engine::pose::kSurfing, false);
    anim->SetTrigger(engine::pose::kDefeat);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayLoseSound();
}

}  // namespace game
