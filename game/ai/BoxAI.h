// One letter box of the AI's column: labelled with its letter, carried by the AI runner until dropped.
#pragma once

#include "engine/audio/audio.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/core/Subscriptions.h"

namespace game {

class BoxAI : public engine::Component {
public:
    engine::Ref<engine::TextMesh> backLetterText;   ///< the letter on the face the camera sees
    engine::Ref<engine::TextMesh> rightLetterText;  ///< the same letter on a side face
    engine::Ref<engine::GameObject> player;         ///< the AI runner; the box's parent while in the column
    engine::Ref<engine::Rigidbody> rb;              ///< taken at start; the box never moves by physics
    engine::Ref<engine::AudioSource> audioSource;   ///< present on the box; the AI's boxes are silent

    /// Labels the box with the AI's current key, puts it at the runner's position under the runner,
    /// then raises OnMovePlayerAI. Called once, by the stack manager, right after the box is made.
    void InitBox();
    /// OnNewInputAI: takes this box's place in the column at once (a new letter pushes it up one unit).
    void MoveBox();
    /// Leaves the column: detached where it stands, out of the list, deaf to later drops.
    void DropBox();
    /// OnBoxDroppedAI: starts MoveBoxDelay.
    void BoxDroppedHandler();

protected:
    void Start() override;

private:
    /// Waits 0.25 s, then slides the box down to its place in the shortened column in 0.2 s.
    engine::Sequence MoveBoxDelay();

    /// What it listens to while enabled; drops are no longer heard once it leaves the column.
    Subscriptions subscriptions{this, Listens<
        On<EventManager::OnNewInputAI, &BoxAI::MoveBox>,
        On<EventManager::OnBoxDroppedAI, &BoxAI::BoxDroppedHandler>>};
};

}  // namespace game
