// What the screen UI shows: images, text labels and a progress bar, as plain data for the renderer.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <functional>
#include <string>

namespace engine {

/// Something drawn on a canvas. Only graphics with raycastTarget receive pointer hits.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
};

enum class ImageShape { Rectangle, RoundedRectangle, Circle, Diamond, Star };

class Image : public Graphic {
public:
    ImageShape shape = ImageShape::Rectangle;
};

enum class TextAlign { Left, Center, Right };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 48;  ///< in canvas units
    TextAlign alignment = TextAlign::Center;
};

/// A progress bar; value runs from minValue to maxValue. Its fill is drawn in `fillColor`.
class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    Color fillColor{0.3f, 0.8f, 0.3f, 1};
    [[nodiscard]] float normalizedValue() const {
        return maxValue > minValue ? Clamp01((value - minValue) / (maxValue - minValue)) : 0;
    }
};

}  // namespace engine
