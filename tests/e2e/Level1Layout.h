// Where Level 1 puts its dots, its menu caption and named controls on the window tests' screen, read
// from the scene itself, in pixels from the top left as xdotool and a screenshot take them.
#pragma once

#include "OpenLevel.h"
#include "VirtualDisplay.h"

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/input/PadDots.h"

#include <map>
#include <string>
#include <vector>

namespace e2e {

struct ScreenRect {
    float left, top, right, bottom;  ///< pixels from the top left
};

struct Level1Layout {
    std::map<std::string, engine::Vec2> dots;      ///< centres, by letter
    std::map<std::string, engine::Vec2> controls;  ///< centres of the controls asked for
    ScreenRect caption{};                          ///< the menu caption "LEVEL 1"
};

/// Builds Level 1 on a kWidth × kHeight screen and reads its layout. `controls` are "Name", or
/// "Parent/Name" where names repeat; the first object of each name is taken.
inline Level1Layout ReadLevel1Layout(const std::vector<std::string>& controls = {}) {
    const OpenLevel opened(1, {kWidth, kHeight});
    Level1Layout layout;
    for (const auto& d : game::VisibleLetterDots(opened.level.padDots))
        layout.dots[d.letter] = {d.screen.x, kHeight - d.screen.y};
    for (const auto& o : opened.runtime.scene()->objects()) {
        if (auto* t = o->GetComponent<engine::Text>(); t && t->text == "LEVEL 1") {
            engine::Vec3 c[4];
            o->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
            layout.caption = {c[0].x, kHeight - c[1].y, c[2].x, kHeight - c[0].y};
        }
        for (const std::string& name : controls)
            if ((o->name == name || (o->parent() && o->parent()->name + "/" + o->name == name)) &&
                !layout.controls.count(name)) {
                const engine::Vec2 c = o->GetComponent<engine::RectTransform>()->ScreenCentre();
                layout.controls[name] = {c.x, kHeight - c.y};
            }
    }
    return layout;
}

/// " X Y" of a point, as an xdotool step takes it.
inline std::string At(engine::Vec2 p) { return " " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y)); }

/// xdotool steps that drag over the dots of `word` like a finger.
inline std::string Drag(const Level1Layout& layout, const std::string& word) {
    std::string out = " mousemove" + At(layout.dots.at(word.substr(0, 1))) + " mousedown 1";
    for (size_t k = 1; k < word.size(); ++k)
        for (int step = 1; step <= 4; ++step) {
            const engine::Vec2 a = layout.dots.at(word.substr(k - 1, 1)), b = layout.dots.at(word.substr(k, 1));
            out += " sleep 0.05 mousemove" + At(a + (b - a) * (step / 4.0f));
        }
    return out + " sleep 0.05 mouseup 1";
}

}  // namespace e2e
