// A letter box: labelled with its key, it rides under the runner at its slot in the player's stack.
#pragma once

#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/Subscriptions.h"
#include "game/runner/LetterBox.h"
#include "game/runner/StackManager.h"

#include <string>

namespace game {

/// A box of the player's stack (or, placed by the level-end ramp, a box of the ramp), as LetterBox.
///
/// While in the stack it re-seats on every key and delete, stops reacting to keys at the level end,
/// and settles 0.2 s after a drop. It plays its sound when it joins the stack. A dropped box is
/// detached from the runner and listens to nothing more.
class Box : public LetterBox<Box, StackManager> {
public:
    engine::MaterialRef startMat;                  ///< the look from the box's start (set in the template)
    engine::MaterialRef finalMat;                  ///< the renderer's own material, as found at start
    engine::Ref<engine::MeshRenderer> myrenderer;  ///< found at start

    /// Labels a ramp box with the current key and plays its sound; the ramp places it.
    void InitLevelEndBox();
    void SetStartMaterial();
    void SetFinalMaterial();

    /// OnDeleteKey: re-seat at the slot height, as MoveBox (OnNewInputKey).
    void DestroyBox() { MoveBox(); }
    /// OnLevelEnd: stop reacting to keys.
    void LevelEndHandler();
    /// OnBoxDropped: starts the MoveBoxDelay sequence.
    void StartMoveBoxDelay() { StartSettle(); }

protected:
    void Start() override;

private:
    friend LetterBox;
    static constexpr double kSettleWait = 0.2;
    /// The registered player character's object.
    static engine::GameObject* Rider();
    /// The player's current key.
    static const std::string* CurrentKey();
    /// Plays its sound and raises OnMovePlayerStack.
    void Joined();
    /// Stops hearing anything.
    void Left() { subscriptions.Disconnect(); }

    /// What it listens to while enabled, until it stops taking keys or leaves the stack.
    Subscriptions subscriptions{
        this, Listens<On<EventManager::OnNewInputKey, &Box::MoveBox>, On<EventManager::OnDeleteKey, &Box::DestroyBox>,
                      On<EventManager::OnLevelEnd, &Box::LevelEndHandler>,
                      On<EventManager::OnBoxDropped, &Box::StartMoveBoxDelay>>};
};

}  // namespace game
