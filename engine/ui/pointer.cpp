// The router keeps one press and one hover for the primary pointer, by weak reference, so an element
// destroyed under the finger simply stops receiving events.
#include "engine/ui/pointer.h"

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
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
        if (auto* h = dynamic_cast<PointerHandler*>(c)) f(*h);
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

/// Depth first through the canvas: the last object met that has a graphic taking the pointer
/// (`targets`, sorted) and contains the point is on top.
void Visit(GameObject& o, Vec2 screen, const std::vector<const GameObject*>& targets, GameObject*& top) {
    if (!o.activeSelf() || o.IsDestroyPending()) return;
    if (std::binary_search(targets.begin(), targets.end(), &o)) {
        auto* rt = o.GetComponent<RectTransform>();
        if (rt && rt->ContainsScreenPoint(screen)) top = &o;
    }
    for (GameObject* k : o.children()) Visit(*k, screen, targets, top);
}

}  // namespace

GameObject* PointerRouter::HitTest(Scene& scene, Vec2 screen) {
    // The scene keeps its graphics in a list, so the walk asks a sorted list of their objects
    // instead of casting every component it passes.
    const std::vector<Graphic*>& graphics = scene.ComponentsOfClass<Graphic>();
    std::vector<const GameObject*> targets;
    targets.reserve(graphics.size());
    for (const Graphic* g : graphics)
        if (g->raycastTarget && g->isActiveAndEnabled()) targets.push_back(&g->gameObject());
    std::sort(targets.begin(), targets.end());
    std::vector<Canvas*> canvases;
    for (Canvas* c : scene.ComponentsOfClass<Canvas>())
        if (c->isActiveAndEnabled() && !c->gameObject().IsDestroyPending()) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    for (Canvas* c : canvases) {
        c->FitToScreen();
        GameObject* top = nullptr;
        Visit(c->gameObject(), screen, targets, top);
        if (top) return top;
    }
    return nullptr;
}

void PointerRouter::Reset() {
    queue_.clear();
    primaryId_ = -1;
    hovered_.Reset();
    pressed_.Reset();
    dragTarget_.Reset();
    dragging_ = false;
}

void PointerRouter::Dispatch(Scene& scene) {
    wentDown_ = false;
    work_.clear();
    work_.swap(queue_);
    const float threshold = kDragThresholdPx * CurrentScreen().width / Canvas::kReferenceResolution.x;
    for (const PointerInput& in : work_) {
        if (in.kind == PointerInput::Kind::Down) {
            if (primaryId_ >= 0 && in.pointerId != primaryId_) continue;  // a second finger
            primaryId_ = in.pointerId;
        } else if (in.pointerId != primaryId_ && !(in.pointerId == 0 && primaryId_ < 0)) {
            continue;  // a move of a finger that is not primary, or a hover of a lifted finger
        }
        if (onRouted) onRouted(in);
        PointerEventData ev;
        ev.pointerId = in.pointerId;
        ev.delta = in.position - position_;
        ev.position = in.position;
        ev.pressPosition = pressPosition_;
        ev.hit = HitTest(scene, in.position);
        ev.dragging = dragging_;
        position_ = in.position;

        // Hover changes first, so an enter precedes the move or press of the same event.
        GameObject* old = hovered_.Get();
        if (old != ev.hit) {
            for (GameObject* o = old; o; o = o->parent())
                if (!ev.hit || (o != ev.hit && !ev.hit->IsDescendantOf(o))) ForEachHandler(o, [&](PointerHandler& h) { h.OnPointerExit(ev); });
            std::vector<GameObject*> enter;
            for (GameObject* o = ev.hit; o; o = o->parent())
                if (!old || (o != old && !old->IsDescendantOf(o))) enter.push_back(o);
            for (GameObject* o : enter) ForEachHandler(o, [&](PointerHandler& h) { h.OnPointerEnter(ev); });
            hovered_ = ev.hit ? ev.hit->SelfRef() : Ref<GameObject>{};
        }

        switch (in.kind) {
            case PointerInput::Kind::Down: {
                wentDown_ = true;
                pressPosition_ = in.position;
                ev.pressPosition = in.position;
                GameObject* target = FindUpward(ev.hit, false);
                pressed_ = target ? target->SelfRef() : Ref<GameObject>{};
                GameObject* drag = FindUpward(ev.hit, true);
                dragTarget_ = drag ? drag->SelfRef() : Ref<GameObject>{};
                dragging_ = false;
                ForEachHandler(target, [&](PointerHandler& h) { h.OnPointerDown(ev); });
                break;
            }
            case PointerInput::Kind::Move: {
                if (primaryId_ < 0) break;
                if (!dragging_ && dragTarget_ && (in.position - pressPosition_).Length() > threshold) {
                    dragging_ = true;
                    ev.dragging = true;
                    ForEachHandler(dragTarget_.Get(), [&](PointerHandler& h) { h.OnBeginDrag(ev); });
                }
                if (dragging_) ForEachHandler(dragTarget_.Get(), [&](PointerHandler& h) { h.OnDrag(ev); });
                break;
            }
            case PointerInput::Kind::Up: {
                GameObject* target = pressed_.Get();
                ForEachHandler(target, [&](PointerHandler& h) { h.OnPointerUp(ev); });
                if (target && FindUpward(ev.hit, false) == target)
                    ForEachHandler(target, [&](PointerHandler& h) { h.OnPointerClick(ev); });
                if (dragging_) ForEachHandler(dragTarget_.Get(), [&](PointerHandler& h) { h.OnEndDrag(ev); });
                dragging_ = false;
                pressed_.Reset();
                dragTarget_.Reset();
                primaryId_ = -1;
                if (in.pointerId != 0) {
                    // A finger that lifts leaves: nothing stays hovered.
                    for (GameObject* o = hovered_.Get(); o; o = o->parent())
                        ForEachHandler(o, [&](PointerHandler& h) { h.OnPointerExit(ev); });
                    hovered_.Reset();
                }
                break;
            }
        }
    }
}

}  // namespace engine
