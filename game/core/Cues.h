// The short cues of the pad: a tick for each selected dot and a buzz for a rejected word, as sound
// and, where the platform has a motor and the player wants it, as a vibration.
#pragma once

namespace game {

void SelectCue();
void RejectCue();

}  // namespace game
