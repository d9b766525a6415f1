// The knob keeps its inset from whichever end it stands at.
#include "game/ui/SettingSwitch.h"

#include <cmath>

namespace game {

void SettingSwitch::Show() const {
    const bool on = GetSetting(setting);
    if (engine::Image* t = track.Get()) t->color = on ? kOnColor : kOffColor;
    engine::RectTransform* k = knob.Get();
    if (!k) return;
    const float end = on ? 1.0f : 0.0f, inset = std::abs(k->anchoredPosition().x);
    k->Place({end, 0.5f}, {end, 0.5f}, {end, 0.5f}, k->sizeDelta, {on ? -inset : inset, 0});
}

}  // namespace game
