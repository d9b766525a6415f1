// The rival's movement is read from its position between two frame steps, so the AI and a ghost
// (whose runner is moved by recorded frames, not by its controller) count alike.
#include "game/ui/RaceLog.h"

#include "engine/scene/scene.h"
#include "game/core/Tags.h"
#include "game/input/PlayerController.h"
#include "game/runner/RunnerMotion.h"
#include "game/runner/StackManager.h"

namespace game {

void RaceLog::Begin() {
    racing_ = true;
    setOff_ = spelling_ = stood_ = rivalSeen_ = false;
    wallAhead_.Reset();
    facts_ = {};
}

void RaceLog::Spelling() {
    if (spelling_) return;
    spelling_ = true;
    wallAhead_.Reset();
    if (const engine::GameObject* r = runner.Get())
        if (engine::GameObject* wall = runner::WallTooHighAhead(*r, 0)) wallAhead_ = wall->SelfRef();  // any wall
}

void RaceLog::LetterPressed(engine::GameObject* /*dot*/) {
    const PlayerController* builder = words.Get();
    if (racing_ && builder && !builder->TakesLetters()) ++facts_.busyPresses;
}

RaceFacts RaceLog::Facts(size_t stack) const {
    RaceFacts facts = facts_;
    if (const engine::GameObject* r = runner.Get())
        if (const engine::GameObject* wall = runner::WallTooHighAhead(*r, stack))
            facts.wallTaken = runner::BoxesTaken(*wall);
    return facts;
}

void RaceLog::Update() {
    if (!racing_) return;
    const engine::GameObject* other = rival.Get();
    const float z = other ? other->Position().z : 0;
    const bool rivalMoved = rivalSeen_ && z > rivalZ_;
    rivalZ_ = z;
    rivalSeen_ = true;
    stood_ = false;
    if (!setOff_ || !spelling_ || !rivalMoved) return;
    const StackManager* stack = StackManager::Instance();
    if (const engine::GameObject* wall = wallAhead_.Get();
        !stack || (wall && wall->CompareTag(kObstacleTag) &&
                   static_cast<int>(stack->boxList.size()) <= runner::BoxesTaken(*wall)))
        return;
    stood_ = true;
    facts_.secondsStoodWhileRivalRan += scene().deltaTime();
}

}  // namespace game
