// The AI's column of letter boxes: one box for every letter the AI types, the newest at the bottom.
#pragma once

#include "game/core/Subscriptions.h"
#include "game/runner/BoxStack.h"

namespace game {

class BoxAI;

/// Owns the AI's column (see BoxStack); its template is the AI letter box, one unit tall, tagged "BOXAI".
class StackManagerAI : public BoxStack<StackManagerAI, BoxAI> {
public:
    /// Makes the box of the letter the AI has just typed (OnNewInputAI).
    void NewInputHandler();

private:
    /// What it listens to while enabled.
    Subscriptions subscriptions{this, Listens<On<EventManager::OnNewInputAI, &StackManagerAI::NewInputHandler>>};
};

}  // namespace game
