// The router keeps one press and one hover for the primary pointer, by weak reference, so an element
// destroyed under the finger simply stops receiving events.
#include "engine/ui/pointer.h"

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"

#include <algorithm>

namespace engine {
namespace {

template <class F>
void ForEachHandler(GameObject* obj, F&& f) {
    if (!obj || obj->IsDestroyPending() || !obj->activeInHierarchy()) return;
    for (size_t i = 0; i < obj->components().size(); ++i) {
        Component* c = obj->components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = ComponentCast<PointerHandler>(c)) f(*h);
    }
}

bool HasHandler(GameObject* obj, bool forDrag) {
    bool found = false;
    ForEachHandler(obj, [&](PointerHandler& h) { found = found || !forDrag || h.HandlesDrag(); });
    return found;
}

GameObject* FindUpward(GameObject* obj, bool forDrag) {
    for (GameObject* o = obj; o; o = o->parent())
        if (HasHandler(o, forDrag)) return o;
    return nullptr;
}

/// The objects from `o` up to the root, `o` first.
std::vector<const GameObject*> Chain(const GameObject* o) {
    std::vector<const GameObject*> out;
    for (; o; o = o->parent()) out.push_back(o);
    return out;
}

/// Whether a depth-first walk meets `a` before `b`: a parent before its children, and each child
/// with all below it before the next. Both are below one root.
bool MetBefore(const GameObject* a, const GameObject* b) {
    const auto up = Chain(a), other = Chain(b);
    auto ia = up.rbegin(), ib = other.rbegin();
    while (ia != up.rend() && ib != other.rend() && *ia == *ib) ++ia, ++ib;
    if (ia == up.rend()) return ib != other.rend();  // a is b or above it
    if (ib == other.rend()) return false;            // b is above a
    const auto& siblings = (*ia)->parent()->children();
    return std::find(siblings.begin(), siblings.end(), *ia) < std::find(siblings.begin(), siblings.end(), *ib);
}

/// Whether a walk down from `root` through objects that are active and not being destroyed
/// reaches `o` (which is active with its ancestors).
bool ReachedFrom(const GameObject& root, const GameObject* o) {
    for (; o; o = o->parent()) {
        if (o->IsDestroyPending()) return false;
        if (o == &root) return true;
    }
    return false;
}

/// Whether `g` takes the pointer at a screen point: on the shape it is drawn as (a round image only
/// on its circle), in its rectangle.
bool TakesPoint(const Graphic& g, Vec2 screen) {
    const auto* rt = g.gameObject().GetComponent<RectTransform>();
    if (!rt) return false;
    const auto* image = dynamic_cast<const Image*>(&g);
    return ShapeTakesPoint(image ? image->shape : ImageShape::Rectangle, rt->OffsetFromMiddle(screen),
                           rt->RectSize() * 0.5f);
}

}  // namespace

GameObject* PointerRouter::HitTest(Scene& scene, Vec2 screen) {
    HitTargets targets;
    return HitTest(scene, screen, targets);
}

GameObject* PointerRouter::HitTest(Scene& scene, Vec2 screen, HitTargets& targets) {
    // The elements that take the pointer are few next to the objects of a canvas: each is tested,
    // and the one a depth-first walk of the canvas would meet last is on top.
    const std::vector<Graphic*>& graphics = scene.ComponentsOfClass<Graphic>();
    if (graphics.size() < targets.seen) targets = {};
    for (; targets.seen < graphics.size(); ++targets.seen)
        if (graphics[targets.seen]->raycastTarget) targets.graphics.push_back(graphics[targets.seen]);
    std::vector<Canvas*> canvases;
    for (Canvas* c : scene.ComponentsOfClass<Canvas>())
        if (c->isActiveAndEnabled() && !c->gameObject().IsDestroyPending()) {
            c->FitToScreen();
            canvases.push_back(c);
        }
    std::vector<GameObject*> under;
    for (const Graphic* g : targets.graphics) {
        if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
        if (TakesPoint(*g, screen)) under.push_back(&g->gameObject());
    }
    if (under.empty()) return nullptr;
    SortCanvases(canvases, true);
    for (Canvas* c : canvases) {
        GameObject* top = nullptr;
        for (GameObject* o : under)
            if (ReachedFrom(c->gameObject(), o) && (!top || MetBefore(top, o))) top = o;
        if (top) return top;
    }
    return nullptr;
}

void PointerRouter::Reset() {
    queue_.clear();
    primaryId_ = -1;
    hovered_.Reset();
    pressed_.Reset();
    pressHit_.Reset();
    dragTarget_.Reset();
    dragging_ = false;
}

void PointerRouter::Dispatch(Scene& scene) {
    wentDown_ = false;
    work_.clear();
    work_.swap(queue_);
    const float threshold = kDragThresholdPx * scene.screen().width / Canvas::kReferenceResolution.x;
    targets_ = {};
    for (const PointerInput& in : work_) {
        if (!TakesInput(in)) continue;
        if (onRouted) onRouted(in);
        PointerEventData ev = EventFor(scene, in);
        // Hover changes first, so an enter precedes the move or press of the same event.
        Hover(ev);
        switch (in.kind) {
            case PointerInput::Kind::Down: Press(ev); break;
            case PointerInput::Kind::Move: Move(ev, threshold); break;
            case PointerInput::Kind::Up: Release(ev); break;
        }
    }
    // What it holds is the scene's of this frame: the next frame looks again.
    targets_ = {};
}

bool PointerRouter::TakesInput(const PointerInput& in) {
    if (in.kind == PointerInput::Kind::Down) {
        if (primaryId_ >= 0 && in.pointerId != primaryId_) return false;  // a second finger
        primaryId_ = in.pointerId;
        return true;
    }
    // Not a move of a finger that is not primary, nor a hover of a lifted finger.
    return in.pointerId == primaryId_ || (in.pointerId == 0 && primaryId_ < 0);
}

PointerEventData PointerRouter::EventFor(Scene& scene, const PointerInput& in) {
    PointerEventData ev;
    ev.pointerId = in.pointerId;
    ev.delta = in.position - position_;
    ev.position = in.position;
    ev.pressPosition = pressPosition_;
    ev.hit = HitTest(scene, in.position, targets_);
    ev.dragging = dragging_;
    position_ = in.position;
    return ev;
}

void PointerRouter::Hover(const PointerEventData& ev) {
    GameObject* old = hovered_.Get();
    if (old == ev.hit) return;
    for (GameObject* o = old; o; o = o->parent())
        if (!ev.hit || (o != ev.hit && !ev.hit->IsDescendantOf(o)))
            ForEachHandler(o, [&](PointerHandler& h) { h.OnPointerExit(ev); });
    std::vector<GameObject*> enter;
    for (GameObject* o = ev.hit; o; o = o->parent())
        if (!old || (o != old && !old->IsDescendantOf(o))) enter.push_back(o);
    for (GameObject* o : enter) ForEachHandler(o, [&](PointerHandler& h) { h.OnPointerEnter(ev); });
    hovered_ = ev.hit ? ev.hit->SelfRef() : Ref<GameObject>{};
}

void PointerRouter::Press(PointerEventData& ev) {
    wentDown_ = true;
    pressPosition_ = ev.position;
    ev.pressPosition = ev.position;
    pressHit_ = ev.hit ? ev.hit->SelfRef() : Ref<GameObject>{};
    GameObject* target = FindUpward(ev.hit, false);
    pressed_ = target ? target->SelfRef() : Ref<GameObject>{};
    GameObject* drag = FindUpward(ev.hit, true);
    dragTarget_ = drag ? drag->SelfRef() : Ref<GameObject>{};
    dragging_ = false;
    ForEachHandler(target, [&](PointerHandler& h) { h.OnPointerDown(ev); });
}

void PointerRouter::Move(PointerEventData& ev, float threshold) {
    if (primaryId_ < 0) return;
    if (!dragging_ && dragTarget_ && (ev.position - pressPosition_).Length() > threshold) {
        dragging_ = true;
        ev.dragging = true;
        ForEachHandler(dragTarget_.Get(), [&](PointerHandler& h) { h.OnBeginDrag(ev); });
    }
    if (dragging_) ForEachHandler(dragTarget_.Get(), [&](PointerHandler& h) { h.OnDrag(ev); });
}

void PointerRouter::Release(const PointerEventData& ev) {
    GameObject* target = pressed_.Get();
    ForEachHandler(target, [&](PointerHandler& h) { h.OnPointerUp(ev); });
    if (target && FindUpward(ev.hit, false) == target)
        ForEachHandler(target, [&](PointerHandler& h) { h.OnPointerClick(ev); });
    if (dragging_) ForEachHandler(dragTarget_.Get(), [&](PointerHandler& h) { h.OnEndDrag(ev); });
    dragging_ = false;
    pressed_.Reset();
    dragTarget_.Reset();
    primaryId_ = -1;
    if (ev.pointerId != 0) {
        // A finger that lifts leaves: nothing stays hovered.
        for (GameObject* o = hovered_.Get(); o; o = o->parent())
            ForEachHandler(o, [&](PointerHandler& h) { h.OnPointerExit(ev); });
        hovered_.Reset();
    }
}

}  // namespace engine
