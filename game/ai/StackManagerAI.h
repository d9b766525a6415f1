// The AI's column of letter boxes: one box for every letter the AI types, the newest at the bottom.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/prefab.h"
#include "game/core/Singleton.h"
#include "game/core/Subscriptions.h"

#include <vector>

namespace game {

class BoxAI;

class StackManagerAI : public Singleton<StackManagerAI> {
public:
    /// The AI letter box copied for every letter; one unit tall, tagged "BOXAI".
    engine::PrefabRef boxTemplate;
    /// The boxes that carry the AI runner, index 0 the oldest (top) box, the last the newest (bottom).
    std::vector<engine::Ref<BoxAI>> boxList;

    /// Makes the box of the letter the AI has just typed (OnNewInputAI).
    void NewInputHandler();

    /// Where the box stands in the column, or -1 when it is not in it.
    [[nodiscard]] int IndexOf(const BoxAI* box) const;
    /// World height of the centre of the box at `index`: (count − index) − 0.5.
    [[nodiscard]] float HeightOf(int index) const;

protected:

private:
    mutable size_t lastAnswer_ = 0;  ///< where IndexOf found the last box it was asked for

    /// What it listens to while enabled.
    Subscriptions subscriptions{this, Listens<
        On<EventManager::OnNewInputAI, &StackManagerAI::NewInputHandler>>};
};

}  // namespace game
