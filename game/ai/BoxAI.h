// One letter box of the AI's column: labelled with its letter, carried by the AI runner until dropped.
#pragma once

#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "game/ai/StackManagerAI.h"
#include "game/core/Subscriptions.h"
#include "game/runner/LetterBox.h"

#include <string>

namespace game {

/// A box of the AI's column, as LetterBox: it takes its place at once on each AI letter and settles
/// 0.25 s after a drop, together with the AI's avatar. It is silent. A dropped box no longer hears
/// drops; it still hears letters, which find it outside the column and leave it where it was dropped.
class BoxAI : public LetterBox<BoxAI, StackManagerAI> {
public:
    engine::Ref<engine::Rigidbody> rb;  ///< taken at start; the box never moves by physics

    /// OnBoxDroppedAI: starts MoveBoxDelay.
    void BoxDroppedHandler() { StartSettle(); }

protected:
    void Start() override;

private:
    friend LetterBox;
    static constexpr double kSettleWait = 0.25;
    /// The registered AI character's object.
    static engine::GameObject* Rider();
    /// The AI's current key.
    static const std::string* CurrentKey();
    /// Raises OnMovePlayerAI.
    void Joined();
    /// Stops hearing drops.
    void Left() { subscriptions.Drop(EventManager::OnBoxDroppedAI); }

    /// What it listens to while enabled; drops are no longer heard once it leaves the column.
    Subscriptions subscriptions{this, Listens<On<EventManager::OnNewInputAI, &BoxAI::MoveBox>,
                                              On<EventManager::OnBoxDroppedAI, &BoxAI::BoxDroppedHandler>>};
};

}  // namespace game
