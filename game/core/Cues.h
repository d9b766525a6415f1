// The short cues of the pad: a tick for each selected dot, a buzz for a rejected word and a chime for
// a bonus word, as sound and, where the platform has a motor and the player wants it, as a vibration.
#pragma once

namespace game {

void SelectCue();
void RejectCue();
void BonusCue();

}  // namespace game
