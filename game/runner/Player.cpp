// The avatar's heights are read from the stack when each step runs, so a drop or a new box between a
// sequence's start and its tween is always accounted for.
#include "game/runner/Player.h"

#include "engine/scene/scene.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/runner/StackManager.h"

namespace game {

namespace {
constexpr double kHopDuration = 0.03;     // seconds up, and as long down again
constexpr float kHopHeight = 0.1f;
constexpr double kDropWait = 0.25;        // seconds after a drop before the avatar starts down
constexpr double kDropDuration = 0.2;     // seconds the way down takes
constexpr double kTrailBackAfter = 0.1;   // seconds into the way down when the trail comes back
constexpr double kConfettiLifetime = 3;   // seconds
const engine::Vec3 kConfettiOffset{0, 1, 1};
}  // namespace

void Player::OnEnable() {
    EventManager::OnMovePlayerStack.Register<&Player::MovePlayer>(this);
    EventManager::OnLevelEnd.Register<&Player::LevelEndHandler>(this);
    EventManager::OnLevelFinish.Register<&Player::LevelFinished>(this);
    EventManager::OnLevelEndAI.Register<&Player::LevelFail>(this);
    EventManager::OnBoxDropped.Register<&Player::StartMovePlayerDelay>(this);
    EventManager::OnMovePlayer.Register<&Player::SurfAnimaion>(this);
    EventManager::OnStopPlayer.Register<&Player::IdleAnimaion>(this);
}

void Player::OnDisable() {
    EventManager::OnMovePlayerStack.Remove<&Player::MovePlayer>(this);
    EventManager::OnLevelEnd.Remove<&Player::LevelEndHandler>(this);
    EventManager::OnLevelFinish.Remove<&Player::LevelFinished>(this);
    EventManager::OnLevelEndAI.Remove<&Player::LevelFail>(this);
    EventManager::OnBoxDropped.Remove<&Player::StartMovePlayerDelay>(this);
    EventManager::OnMovePlayer.Remove<&Player::SurfAnimaion>(this);
    EventManager::OnStopPlayer.Remove<&Player::IdleAnimaion>(this);
}

void Player::Start() { anim = gameObject().GetComponentRef<engine::Animator>(); }

float Player::StandHeight() const {
    return static_cast<float>(StackManager::Instance()->boxList.size()) + kStandOffset;
}

void Player::SetTrail(bool on) {
    if (engine::GameObject* trail = trailFX.Get()) trail->SetActive(on);
}

void Player::SurfAnimaion() {
    anim->SetBool("isSurfing", true);
    SetTrail(true);
}

void Player::IdleAnimaion() {
    anim->SetBool("isSurfing", false);
    SetTrail(false);
}

void Player::MovePlayer() {
    SetTrail(false);
    StopAllSequences();
    // The new top is authoritative; a way down still under way aims at an older stack.
    scene().tweens().StopAllOf(&gameObject());
    engine::Vec3 p = gameObject().Position();
    p.y = StandHeight();
    gameObject().SetPosition(p);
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

engine::Sequence Player::MovePlayerDelay() {
    SetTrail(false);
    co_await engine::Wait(kDropWait);
    engine::TweenSpec down;
    down.target = gameObject().SelfRef();
    down.to = {0, StandHeight(), 0};
    down.heightOnly = true;
    down.duration = kDropDuration;
    scene().tweens().Start(std::move(down));
    co_await engine::Wait(kTrailBackAfter);
    SetTrail(true);
}

void Player::Confetti() {
    engine::GameObject& fx = scene().Instantiate(*confettiRainFX);
    fx.SetPosition(gameObject().Position() + kConfettiOffset);
    scene().Destroy(fx, kConfettiLifetime);
}

void Player::LevelEndHandler() {
    isLevelEnd = true;
    SoundManager::Instance()->PlayLevelEndSound();
    Confetti();
}

void Player::LevelFinished() {
    isLevelFinished = true;
    anim->SetBool("isFalling", false);
    anim->SetBool("isSurfing", false);
    anim->SetBool("isWin", true);
    Confetti();
    SoundManager::Instance()->PlayWinSound();
}

void Player::LevelFail() {
    GameManager::Instance()->GameOver();
    anim->SetBool("isFalling", false);
    anim->SetBool("isSurfing", false);
    anim->SetTrigger("isDefeat");
    SoundManager::Instance()->PlayLoseSound();
}

}  // namespace game
