// Screen-space layout: rectangles with anchors, pivot, size and anchored position inside a canvas.
//
// A rectangle lives on a scene object under a Canvas. Its object's local position is measured from
// the parent rectangle's pivot, in the parent's units; the canvas maps its units onto screen pixels,
// so the world position of any element is its screen position in pixels (origin bottom left).
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};  ///< 0..1 of the parent rectangle
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};    ///< 0..1 of this rectangle
    Vec2 sizeDelta{100, 100};  ///< size beyond what the anchors span, in the parent's units

    struct Rect {
        Vec2 min;  ///< relative to this rectangle's pivot, in its own units
        Vec2 size;
    };

    /// The rectangle of the parent (the canvas for a top-level element); zero size without one.
    [[nodiscard]] Rect ParentRect() const;
    /// This rectangle in its own local units, relative to its pivot.
    [[nodiscard]] Rect rect() const;
    [[nodiscard]] Vec2 RectSize() const { return rect().size; }

    /// The pivot's position relative to the point its anchors give inside the parent rectangle.
    [[nodiscard]] Vec2 anchoredPosition() const { return AnchoredPositionIn(ParentRect()); }
    void SetAnchoredPosition(Vec2 p) { SetAnchoredPositionIn(ParentRect(), p); }
    /// The same within a parent rectangle already at hand (one look up the hierarchy for both).
    [[nodiscard]] Vec2 AnchoredPositionIn(const Rect& parent) const;
    void SetAnchoredPositionIn(const Rect& parent, Vec2 p);
    /// Sets anchors, pivot, size and anchored position in one call.
    void Place(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta, Vec2 anchoredPosition);
    /// This rectangle as it is inside a parent rectangle of that size (relative to this pivot).
    [[nodiscard]] Rect RectIn(const Rect& parent) const;
    /// Moves the object so that its anchored position stays what it was when its parent's rectangle
    /// changes from `before` to `after` (a resized canvas), and does the same for its descendants.
    void KeepAnchoredPosition(const Rect& before, const Rect& after);

    /// The four corners in world (screen pixel) space: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vec3 out[4]) const;
    /// The middle of the rectangle on screen (pixels, origin bottom left).
    [[nodiscard]] Vec2 ScreenCentre() const;
    /// A screen point (pixels, origin bottom left) as an offset from the rectangle's middle, in its own
    /// units, rotation included.
    [[nodiscard]] Vec2 OffsetFromMiddle(Vec2 screen) const;

private:
    [[nodiscard]] Vec2 AnchorReference(const Rect& parent) const;
    /// The parent object's rectangle component, kept from the last look while it is still the
    /// parent's (an element asks for it through every ancestor, many times a frame).
    [[nodiscard]] const RectTransform* ParentTransform() const;

    mutable Ref<RectTransform> parentTransform_;
};

}  // namespace engine
