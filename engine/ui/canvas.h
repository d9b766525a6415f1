// The root of a screen UI: maps a portrait reference resolution onto the real screen.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <vector>

namespace engine {

class Canvas : public Component {
public:
    /// The portrait screen every UI is laid out for, in canvas units.
    static constexpr Vec2 kReferenceResolution{1080, 1920};

    Vec2 referenceResolution = kReferenceResolution;
    float matchWidthOrHeight = 0.5f;  ///< 0 scales by width, 1 by height, between: a log blend
    /// When set, the whole reference resolution fits inside the screen (the smaller of the two
    /// ratios, matchWidthOrHeight unused) and the canvas is no wider than the reference's aspect
    /// allows: on a wide screen the UI is a centred portrait column of the screen's full height.
    bool fitPortrait = false;
    int sortingOrder = 0;  ///< higher canvases are drawn over and hit before lower ones

    /// Screen pixels per canvas unit for the screen its scene is shown on.
    [[nodiscard]] float scaleFactor() const;
    /// Places the canvas object over the screen (or its centred portrait column) at the current scale;
    /// called every frame by the pointer router and the renderer, so a resized window re-lays the UI.
    void FitToScreen();

protected:
    void Awake() override { FitToScreen(); }
};

/// Orders canvases as they are drawn, lowest sorting order first, or with `topFirst` as they take the
/// pointer, highest first; canvases of one sorting order keep the order they came in either way.
void SortCanvases(std::vector<Canvas*>& canvases, bool topFirst);

}  // namespace engine
