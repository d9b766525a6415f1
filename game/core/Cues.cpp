// The sounds go through the SoundManager (silent when the sound is off); the vibrations through the
// platform's haptics, which the desktop does not have.
#include "game/core/Cues.h"

#include "engine/services/haptics.h"
#include "game/core/Settings.h"
#include "game/core/SoundManager.h"

namespace game {

namespace {
constexpr int kTickMilliseconds = 12;
constexpr int kRejectMilliseconds = 90;

void Vibrate(int milliseconds) {
    if (GetSetting(Setting::Haptics)) engine::Vibrate(milliseconds);
}
}  // namespace

void SelectCue() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayTickSound();
    Vibrate(kTickMilliseconds);
}

// A find, not a mistake: the diamond's chime and no buzz in the hand.
void BonusCue() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayDiamondSound();
}

void RejectCue() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayRejectSound();
    Vibrate(kRejectMilliseconds);
}

}  // namespace game
