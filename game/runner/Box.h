// A letter box: labelled with its key, it rides under the runner at its slot in the player's stack.
#pragma once

#include "engine/audio/audio.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/core/Subscriptions.h"

namespace game {

/// A box of the player's stack (or, placed by the level-end ramp, a box of the ramp).
///
/// While in the stack it re-seats on every key and delete, stops reacting to keys at the level end,
/// and settles after a drop. A dropped box is detached from the runner and listens to nothing more.
class Box : public engine::Component {
public:
    engine::Ref<engine::TextMesh> backLetterText;   ///< the letter on the back face (set in the template)
    engine::Ref<engine::TextMesh> rightLetterText;  ///< the letter on the right face (set in the template)
    engine::MaterialRef startMat;                   ///< the look from the box's start (set in the template)
    engine::MaterialRef finalMat;                   ///< the renderer's own material, as found at start
    engine::Ref<engine::GameObject> player;         ///< the runner, once the box has joined the stack
    engine::Ref<engine::AudioSource> audioSource;   ///< plays when the box is made (set in the template)
    engine::Ref<engine::MeshRenderer> myrenderer;   ///< found at start

    /// Labels the new stack box with the current key, puts it at the runner's position as the runner's
    /// child, plays its sound and raises OnMovePlayerStack.
    void InitBox();
    /// Labels a ramp box with the current key and plays its sound; the ramp places it.
    void InitLevelEndBox();
    /// Leaves the box where it stands, out of the stack and deaf to every event; nothing when not in the stack.
    void DropBox();
    void SetStartMaterial();
    void SetFinalMaterial();

    /// OnNewInputKey: re-seat at the slot height.
    void MoveBox();
    /// OnDeleteKey: re-seat at the slot height, as MoveBox.
    void DestroyBox();
    /// OnLevelEnd: stop reacting to keys.
    void LevelEndHandler();
    /// OnBoxDropped: starts the MoveBoxDelay sequence.
    void StartMoveBoxDelay();

protected:
    void Start() override;

private:
    /// Waits 0.2 s, then tweens the box's height to its slot over 0.2 s, if it is still in the stack.
    engine::Sequence MoveBoxDelay();
    void Seat();
    void SetLabels();

    /// What it listens to while enabled, until it stops taking keys or leaves the stack.
    Subscriptions subscriptions{this, Listens<
        On<EventManager::OnNewInputKey, &Box::MoveBox>,
        On<EventManager::OnDeleteKey, &Box::DestroyBox>,
        On<EventManager::OnLevelEnd, &Box::LevelEndHandler>,
        On<EventManager::OnBoxDropped, &Box::StartMoveBoxDelay>>};
};

}  // namespace game
