// A loss leaves the stored level number as it was, so the restart replays the same level.
#include "game/ui/LoseViewManager.h"

#include "engine/scene/object.h"
#include "game/core/CharacterManager.h"
#include "game/core/EventManager.h"
#include "game/runner/StackManager.h"
#include "game/ui/LoseReason.h"
#include "game/ui/RaceLog.h"
#include "game/ui/RaceRibbon.h"
#include "game/ui/ResultCaptions.h"

namespace game {

void LoseViewManager::RestartGame() { EventManager::OnGameRestart.Raise(); }

void LoseViewManager::RecordLoss() {
    engine::Text* text = reasonText.Get();
    const CharacterManager* characters = CharacterManager::Instance();
    const Character* runner = characters ? characters->Player() : nullptr;
    const StackManager* stack = StackManager::Instance();
    // Without a runner nothing is written and the widgets keep their contents. The stack is tested
    // apart, because the distance and the bar need only the runner.
    if (!runner) return;
    if (text && stack) text->text = DescribeLoss(runner->gameObject(), stack->boxList.size());
    // The tip gets the same box count as the reason, so both judge the wall ahead by one stack.
    if (engine::Text* tip = tipText.Get(); tip && stack)
        if (const RaceLog* log = raceLog.Get()) tip->text = LossTip(log->Facts(stack->boxList.size()));
    const float z = runner->gameObject().Position().z;
    if (engine::Text* d = distanceText.Get()) d->text = ShortOfFinishCaption(finishZ - z);
    // With startZ 0, finishZ 100 and z 75, the bar shows 0.75 and the distance caption gets 25.
    if (engine::Slider* bar = progress.Get()) bar->value = RaceRibbon::Share(z, startZ, finishZ);
}

}  // namespace game
