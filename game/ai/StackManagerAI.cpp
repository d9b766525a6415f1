// The manager registers before any box exists, so on each letter it adds the new box before the older
// boxes (listening to the same event) move up to make room for it.
#include "game/ai/StackManagerAI.h"

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/ai/BoxAI.h"
#include "game/runner/StackSearch.h"

namespace game {

void StackManagerAI::NewInputHandler() {
    BoxAI* box = scene().Instantiate(*boxTemplate).GetComponent<BoxAI>();
    boxList.push_back(box->SelfRef<BoxAI>());
    box->InitBox();
}

int StackManagerAI::IndexOf(const BoxAI* box) const { return FindInStack(boxList, box, lastAnswer_); }

float StackManagerAI::HeightOf(int index) const {
    return static_cast<float>(static_cast<int>(boxList.size()) - index) - 0.5f;
}

}  // namespace game
