// Pointer routing: raw presses, moves and releases become UI events on the elements under the pointer.
//
// Per queued event, in queue order:
// - hover: the top-most element that takes hits (a Graphic with raycastTarget under an active canvas,
//   on the shape it is drawn as: a round image only on its circle) is under the pointer; when that
//   changes, exit goes to the old element and enter to the new one, before anything else of the
//   event. A touch that goes down enters first.
// - down: pointer-down goes to the first handler found from the hit element upward; that element is
//   pressed, and the first drag handler upward from the hit becomes the drag target.
// - move while pressed: once the pointer is more than the drag threshold from where it went down,
//   drag-begin, then drag on every later move, all to the drag target, wherever the pointer is.
// - up: pointer-up to the pressed element, click if the release is over it, then drag-end if a drag
//   was running.
// Only the primary pointer (the first finger down while none is down, or the mouse) is routed; other
// fingers are ignored. Objects marked for destruction receive nothing.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"

#include <functional>
#include <vector>

namespace engine {

class GameObject;
class Graphic;
class Scene;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;              ///< screen pixels, origin bottom left
    Vec2 pressPosition;         ///< where the pointer went down
    Vec2 delta;                 ///< since the previous event of this pointer
    GameObject* hit = nullptr;  ///< the element directly under the pointer (none if nothing takes hits)
    bool dragging = false;
};

/// Implemented by components that want pointer events; the router finds them on the element's object.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    /// Drag events go to the first object upward that says yes here.
    [[nodiscard]] virtual bool HandlesDrag() const { return false; }
};

struct PointerInput {
    enum class Kind { Down, Move, Up };
    Kind kind;
    int pointerId;  ///< 0 for the mouse; touch fingers use their own ids
    Vec2 position;  ///< screen pixels, origin bottom left
};

class PointerRouter {
public:
    static constexpr float kDragThresholdPx =
        10;  ///< at the canvas's reference width (Canvas::kReferenceResolution); scaled to the screen

    void Queue(const PointerInput& input) { queue_.push_back(input); }
    /// Delivers the queued events to the scene's UI (step 1 of the frame).
    void Dispatch(Scene& scene);
    /// Forgets presses and hovers (a new scene was opened).
    void Reset();

    [[nodiscard]] bool PrimaryWentDownThisFrame() const { return wentDown_; }
    [[nodiscard]] bool PrimaryIsDown() const { return primaryId_ >= 0; }
    [[nodiscard]] Vec2 PrimaryPosition() const { return position_; }
    /// Where the primary pointer last went down.
    [[nodiscard]] Vec2 PrimaryPressPosition() const { return pressPosition_; }
    /// The element that was under the primary pointer when it last went down (none if nothing took
    /// the hit there, or it is gone), whatever the press did to the screen since.
    [[nodiscard]] GameObject* PrimaryPressHit() const { return pressHit_.Get(); }

    /// Called with each input the router routes (the primary pointer's), before its events go out.
    std::function<void(const PointerInput&)> onRouted;

    /// The top-most element taking hits at a screen point (also used by tests and tools).
    [[nodiscard]] static GameObject* HitTest(Scene& scene, Vec2 screen);

private:
    /// The graphics that take hits, as one dispatch has found them in the scene's list of graphics:
    /// most graphics (lines, labels) take none, and a frame of many inputs (a script's many words at
    /// one moment) makes many of them, so each input looks at these and at the graphics made since,
    /// not at every graphic again. A graphic made then on an object made earlier, or one that starts
    /// to take hits, is found from the next frame's dispatch on.
    struct HitTargets {
        std::vector<const Graphic*> graphics;
        size_t seen = 0;  ///< how much of the scene's list of graphics has been looked at
    };
    [[nodiscard]] static GameObject* HitTest(Scene& scene, Vec2 screen, HitTargets& targets);

    /// Whether the router takes `in`: a press when no other finger is down, and afterwards only that
    /// finger (or, with no finger down, the mouse's hover). A taken press makes its finger the primary.
    bool TakesInput(const PointerInput& in);
    /// The event of `in`, with what lies under it; notes its position for the next delta.
    PointerEventData EventFor(Scene& scene, const PointerInput& in);
    /// Exit for every object left, then enter for every object entered, when the hovered object changes.
    void Hover(const PointerEventData& ev);
    /// A press: down to the handler upward of the hit; the drag target is chosen.
    void Press(PointerEventData& ev);
    /// A move: the drag begins past `threshold` pixels from the press, and then follows.
    void Move(PointerEventData& ev, float threshold);
    /// A release: up, then click if still over the pressed object, then the end of a drag; a lifted
    /// finger leaves what it hovered.
    void Release(const PointerEventData& ev);

    std::vector<PointerInput> queue_;
    std::vector<PointerInput> work_;
    HitTargets targets_;  ///< the dispatch under way's
    int primaryId_ = -1;
    bool wentDown_ = false;
    Vec2 position_;
    Vec2 pressPosition_;
    Ref<GameObject> hovered_;
    Ref<GameObject> pressed_;
    Ref<GameObject> pressHit_;
    Ref<GameObject> dragTarget_;
    bool dragging_ = false;
};

}  // namespace engine
