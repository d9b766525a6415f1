// What a letter box of the player's stack and one of the AI's column do the same way: it carries its
// side's current key, rides under its runner at its slot, takes its slot again at once on a key,
// settles after a drop and stays where it is when dropped. Each side says whose box it is, how long
// it waits after a drop and what it hears.
#pragma once

#include "engine/audio/audio.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/time/sequence.h"
#include "engine/time/tween.h"
#include "game/runner/RunnerMotion.h"

#include <string>

namespace game {

/// The base of Box (Self = Box, Stack = StackManager) and BoxAI (BoxAI, StackManagerAI). With n boxes
/// in its stack, the box at index i belongs at runner::SlotHeight(n, i) under its runner. Self gives:
/// - `static engine::GameObject* Rider()`: its side's runner, or none;
/// - `static const std::string* CurrentKey()`: its side's current key, or none;
/// - `static constexpr double kSettleWait`: seconds after a drop before the box starts down;
/// - `void Joined()`: what it does once it rides under its runner (its sound, its side's event);
/// - `void Left()`: what it stops hearing once dropped.
template <class Self, class Stack>
class LetterBox : public engine::Component {
public:
    static constexpr double kSettleDuration = 0.2;  ///< seconds the settling slide takes

    engine::Ref<engine::TextMesh> backLetterText;   ///< the letter on the face the camera sees (set in the template)
    engine::Ref<engine::TextMesh> rightLetterText;  ///< the same letter on a side face (set in the template)
    engine::Ref<engine::GameObject> player;         ///< its runner, and its parent while it is in the stack
    engine::Ref<engine::AudioSource> audioSource;   ///< set in the template

    /// Labels the box with its side's current key, puts it at its runner's position as the runner's
    /// child, then Joined. Called once, by its stack's manager, right after the box joined the list.
    void InitBox() {
        engine::GameObject* runner = Self::Rider();
        if (!runner) return;
        Stack* stack = Stack::Instance();
        stack_ = stack ? stack->template SelfRef<Stack>() : engine::Ref<Stack>{};
        player = runner->SelfRef();
        SetLabels();
        gameObject().SetPosition(runner->Position());
        gameObject().SetParent(runner, true);
        self().Joined();
    }

    /// On its side's key: takes its slot in the stack as it is now, at once, ending a settle under way
    /// (which aims at an older count). Nothing when it is not in the stack.
    void MoveBox() {
        const Stack* stack = stack_.Get();
        const engine::GameObject* runner = player.Get();
        const int i = stack && runner ? stack->IndexOf(&self()) : -1;
        if (i < 0) return;
        scene().tweens().StopAllOf(&gameObject());
        const engine::Vec3 at = runner->Position();
        gameObject().SetPosition({at.x, runner::SlotHeight(static_cast<int>(stack->boxList.size()), i), at.z});
    }

    /// Leaves the box exactly where it stands, also when a settle is moving it: detached from its
    /// runner, out of the stack, then Left. Nothing when it is not in the stack.
    void DropBox() {
        Stack* stack = stack_.Get();
        const int i = stack ? stack->IndexOf(&self()) : -1;
        if (i < 0) return;
        gameObject().SetParent(nullptr, true);
        scene().tweens().StopAllOf(&gameObject());
        stack->boxList.erase(stack->boxList.begin() + i);
        self().Left();
    }

protected:
    /// Both labels show its side's current key.
    void SetLabels() {
        const std::string* key = Self::CurrentKey();
        if (!key) return;
        backLetterText->text = *key;
        rightLetterText->text = *key;
    }
    /// On its side's drop: starts MoveBoxDelay.
    void StartSettle() { StartSequence(MoveBoxDelay()); }

private:
    /// Waits kSettleWait, then, if the box is still in the stack, slides its height (alone: it keeps
    /// riding with its runner) to its slot in the stack as it is then, over kSettleDuration.
    engine::Sequence MoveBoxDelay() {
        if (Index() < 0) co_return;
        co_await engine::Wait(Self::kSettleWait);
        const int i = Index();
        if (i < 0) co_return;
        engine::TweenSpec settle;
        settle.target = gameObject().SelfRef();
        settle.to = {0, runner::SlotHeight(static_cast<int>(stack_->boxList.size()), i), 0};
        settle.heightOnly = true;
        settle.duration = kSettleDuration;
        scene().tweens().Start(std::move(settle));
    }

    /// Its index in its stack, or -1.
    [[nodiscard]] int Index() const {
        const Stack* stack = stack_.Get();
        return stack ? stack->IndexOf(&self()) : -1;
    }
    Self& self() { return static_cast<Self&>(*this); }
    const Self& self() const { return static_cast<const Self&>(*this); }

    /// The stack it joined, kept so that a key asks no manager for each box.
    engine::Ref<Stack> stack_;
};

}  // namespace game
