// The pulse is a gentle swell of the hint's scale and of the blocking wall's count labels; neither
// layout changes. The runner counts as blocked when it stands still with a wall in its ray's reach
// that its stack cannot pay: exactly the case where spelling is the only way on.
#include "game/ui/IdleHint.h"

#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "game/core/CharacterManager.h"
#include "game/core/Tags.h"
#include "game/runner/CharacterController.h"
#include "game/runner/RunnerMotion.h"
#include "game/runner/StackManager.h"
#include "game/runner/WallNeeds.h"

#include <cmath>
#include <numbers>

namespace game {

namespace {
constexpr float kPulseGrowth = 0.08f;      ///< the hint's scale swells to 1 + this
constexpr float kLabelPulseGrowth = 0.3f;  ///< a wall count's scale swells to 1 + this
}  // namespace

void IdleHint::Start() { hint->SetActive(false); }

void IdleHint::Begin() {
    racing_ = true;
    blocked_ = 0;
}

void IdleHint::LetterTouched(engine::GameObject* /*dot*/) {
    touching_ = true;
    Hide();
}

void IdleHint::End() {
    racing_ = false;
    Hide();
}

void IdleHint::Hide() {
    blocked_ = 0;
    if (engine::GameObject* h = hint.Get()) h->SetActive(false);
    Pulse(1);
    labels_.clear();
}

engine::BoxCollider* IdleHint::Ahead(const engine::GameObject& runner) {
    // A runner that stands still meets what it met before while no collider came or went: its own
    // boxes ride with it and the other runner keeps to its own lane. One marked for destruction is
    // passed by rays from then on.
    const Look look{&runner, runner.WorldStamp(), runner.scene().physics().ColliderVersion()};
    const engine::BoxCollider* met = ahead_.Get();
    if (look != looked_ || (met && met->gameObject().IsDestroyPending())) {
        looked_ = look;
        const auto hit = runner::LookAhead(runner);
        ahead_ = hit ? hit->collider->SelfRef<engine::BoxCollider>() : engine::Ref<engine::BoxCollider>{};
    }
    return ahead_.Get();
}

const CharacterController* IdleHint::Controller(const engine::GameObject& runner) {
    if (const CharacterController* kept = controller_.Get(); kept && &kept->gameObject() == &runner) return kept;
    CharacterController* found = runner.GetComponent<CharacterController>();
    controller_ = found ? found->SelfRef<CharacterController>() : engine::Ref<CharacterController>{};
    return found;
}

engine::GameObject* IdleHint::BlockingWall() {
    // A surfing runner is never blocked: the stack and the ray are asked only while it stands.
    const CharacterManager* characters = CharacterManager::Instance();
    const Character* player = characters ? characters->Player() : nullptr;
    if (!player) return nullptr;
    const engine::GameObject& runner = player->gameObject();
    const CharacterController* controller = Controller(runner);
    if (!controller || controller->currentState != CharacterController::State::IDLE || controller->isLevelEnd)
        return nullptr;
    const StackManager* stack = StackManager::Instance();
    if (!stack) return nullptr;
    engine::BoxCollider* ahead = Ahead(runner);
    if (!ahead) return nullptr;
    engine::GameObject& wall = ahead->gameObject();
    if (!wall.CompareTag(kObstacleTag)) return nullptr;
    return runner::BoxesTaken(wall) >= static_cast<int>(stack->boxList.size()) ? &wall : nullptr;
}

void IdleHint::Pulse(float scale) {
    for (const engine::Ref<engine::GameObject>& label : labels_)
        if (engine::GameObject* l = label.Get()) l->SetLocalScale({scale, scale, scale});
}

void IdleHint::Update() {
    if (!racing_) return;
    engine::GameObject* wall = touching_ ? nullptr : BlockingWall();
    if (!wall) {
        if (blocked_ > 0 || hint->activeSelf()) Hide();
        return;
    }
    blocked_ += scene().deltaTime();
    if (blocked_ < kBlockedSeconds) return;
    if (!hint->activeSelf()) {
        if (auto* text = hint->GetComponent<engine::Text>())
            text->text = "SPELL A WORD: " + NeedCaption(runner::BoxesTaken(*wall));
        hint->SetActive(true);
        for (engine::GameObject* child : wall->children())
            if (child->name == "FrontCount" || child->name == "TopCount") labels_.push_back(child->SelfRef());
    }
    const double phase = (blocked_ - kBlockedSeconds) * kPulsesPerSecond * 2 * std::numbers::pi;
    const float swell = static_cast<float>(0.5 - 0.5 * std::cos(phase));
    const float s = 1 + kPulseGrowth * swell;
    hint->SetLocalScale({s, s, 1});
    Pulse(1 + kLabelPulseGrowth * swell);
}

}  // namespace game
