// The walls are found once, at start, by their "Need" captions (only the race's walls carry one); the
// stack is the player's, as StackManager holds it.
#include "game/runner/WallNeeds.h"

#include "game/core/Palette.h"
#include "game/core/Tags.h"
#include "game/runner/RunnerMotion.h"
#include "game/runner/StackManager.h"

namespace game {

namespace {
constexpr float kClearLightening = 0.5f;  ///< share of white mixed into the palette's colour
}  // namespace

std::string NeedCaption(int taken) { return "NEED " + std::to_string(BoxesToPass(taken)); }

std::string BoxCount(int boxes) { return std::to_string(boxes) + (boxes == 1 ? " box" : " boxes"); }

engine::Color WallNeeds::ClearColor() {
    const engine::Color c = CurrentPalette().accepted;
    // Moves each channel halfway to 1, so 0.4 becomes 0.7 and a full channel stays at 1.
    auto light = [](float v) { return v + (1 - v) * kClearLightening; };
    return {light(c.r), light(c.g), light(c.b), 1};
}

void WallNeeds::Start() {
    for (engine::GameObject* piece : gameObject().children()) {
        Wall w;
        for (engine::GameObject* label : piece->children()) {
            if (label->name == "Need")
                w.need = label->SelfRef();
            else if (label->name == "FrontCount" || label->name == "TopCount")
                w.counts.push_back(label->GetComponentRef<engine::TextMesh>());
        }
        // Track children without a "Need" label are dropped here along with any counts just
        // gathered, so Show never recolours them.
        if (!w.need) continue;
        w.wall = piece->SelfRef();
        w.taken = runner::BoxesTaken(*piece);
        // The caption's text and colour are set once, since the wall's count is read only here;
        // afterwards Show just switches the label on and off.
        if (engine::TextMesh* caption = w.need->GetComponent<engine::TextMesh>()) {
            caption->text = NeedCaption(w.taken);
            caption->color = kBlockedColor;
        }
        walls_.push_back(std::move(w));
    }
}

void WallNeeds::Update() {
    const StackManager* stack = StackManager::Instance();
    const size_t boxes = stack ? stack->boxList.size() : 0;
    // shownStack_ starts at SIZE_MAX, which no real count equals, so the first update labels the
    // walls even for an empty stack.
    if (boxes != shownStack_) Show(boxes);
}

void WallNeeds::Show(size_t stack) {
    shownStack_ = stack;
    const engine::Color clear = ClearColor();
    for (const Wall& w : walls_) {
        const engine::GameObject* wall = w.wall.Get();
        engine::GameObject* need = w.need.Get();
        if (!wall || !need) continue;
        // Equality still blocks: with taken 3, a stack of 3 is blocked and one of 4 is clear.
        // Without the obstacle tag the wall reads as clear at any stack height.
        const bool blocked = wall->CompareTag(kObstacleTag) && static_cast<int>(stack) <= w.taken;
        for (const engine::Ref<engine::TextMesh>& count : w.counts)
            if (engine::TextMesh* t = count.Get()) t->color = blocked ? kBlockedColor : clear;
        // Written only when the state differs, so a caption already right is left alone.
        if (need->activeSelf() != blocked) need->SetActive(blocked);
    }
}

}  // namespace game
