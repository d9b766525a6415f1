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

/// Whether a point `offset` from the middle of a shape drawn in a rectangle of half size `half` (same
/// units) is on the area the shape takes the pointer on: a circle is the ellipse inscribed in its
/// rectangle, as it is drawn, so a finger beside a round dot misses it; every other shape takes its
/// whole rectangle, edges included.
[[nodiscard]] inline bool ShapeTakesPoint(ImageShape shape, Vec2 offset, Vec2 half) {
    if (shape != ImageShape::Circle)
        return offset.x >= -half.x && offset.x <= half.x && offset.y >= -half.y && offset.y <= half.y;
    if (half.x <= 0 || half.y <= 0) return false;
    const float x = offset.x / half.x, y = offset.y / half.y;
    return x * x + y * y <= 1;
}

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
