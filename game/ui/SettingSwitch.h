// A setting drawn as a switch: a track that is lit while the setting is on, with its knob at the
// track's right end then and at its left end while it is off, so the state never rests on colour alone.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/core/Settings.h"

namespace game {

struct SettingSwitch {
    static constexpr engine::Color kOnColor{0.2f, 0.78f, 0.35f, 1};
    static constexpr engine::Color kOffColor{0.08f, 0.1f, 0.22f, 1};

    Setting setting = Setting::Sound;
    engine::Ref<engine::Image> track;
    engine::Ref<engine::RectTransform> knob;  ///< anchored in the track, at the end the setting is at

    /// Draws the setting as stored.
    void Show() const;
};

}  // namespace game
