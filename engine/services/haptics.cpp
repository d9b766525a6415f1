// One installed platform haptics at a time, like the audio device.
#include "engine/services/haptics.h"

namespace engine {
namespace {
Haptics* installed = nullptr;
}  // namespace

void Vibrate(int milliseconds) {
    if (installed && milliseconds > 0) installed->Vibrate(milliseconds);
}

void SetHaptics(Haptics* haptics) { installed = haptics; }

}  // namespace engine
