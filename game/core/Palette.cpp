// Read at each verdict, so a change in the settings shows from the next word on.
#include "game/core/Palette.h"

#include "game/core/Settings.h"

namespace game {

const VerdictPalette& CurrentPalette() { return GetSetting(Setting::SafePalette) ? kSafePalette : kStandardPalette; }

}  // namespace game
