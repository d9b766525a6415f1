// What the player's avatar and the AI's have in common: their effects, their animator, the stage of
// their race, the confetti, the step onto a grown stack and the slide down with the stack after a drop.
#pragma once

#include "engine/core/ref.h"
#include "engine/render/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/time/sequence.h"
#include "game/runner/AvatarMoves.h"

namespace game {

/// The base of Player and PlayerAI, on the avatar's object beside its Animator; each side moves it
/// from its own events and stack.
class RunnerAvatar : public engine::Component {
public:
    engine::PrefabRef confettiRainFX;         ///< copied at the finish line and at the win, gone after 3 s
    engine::Ref<engine::GameObject> trailFX;  ///< shown while the avatar surfs
    engine::Ref<engine::Animator> anim;       ///< taken at start from the same object
    bool isLevelEnd = false;
    bool isFalling = false;  ///< nothing sets it: neither figure falls on its own
    bool isLevelFinished = false;

protected:
    void Start() override { anim = gameObject().GetComponentRef<engine::Animator>(); }
    /// A confetti burst above and ahead of the avatar.
    void Confetti() { runner::BurstConfetti(gameObject(), *confettiRainFX); }
    /// Down with the stack after a drop, to `standHeight()` (see runner::SettleAfterDrop).
    engine::Sequence SettleWithStack(float (*standHeight)()) {
        return runner::SettleAfterDrop(gameObject(), trailFX, standHeight);
    }
    /// Onto the stack's new top, `standHeight()`, at once, ending any way down under way.
    void StepOntoStack(float (*standHeight)()) {
        StopAllSequences();
        scene().tweens().StopAllOf(&gameObject());
        engine::Vec3 p = gameObject().Position();
        p.y = standHeight();
        gameObject().SetPosition(p);
    }
};

}  // namespace game
