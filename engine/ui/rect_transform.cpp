// Anchored layout: the anchors pick a point (or span) of the parent rectangle, the pivot is the
// point of this rectangle that sits at the anchor reference plus the anchored position.
#include "engine/ui/rect_transform.h"

#include "engine/scene/object.h"

namespace engine {

// The found transform is kept between calls and used only while it still sits on the current
// parent, so reparenting or a destroyed parent leads to a fresh lookup. A parent without a
// RectTransform is searched again on each call.
const RectTransform* RectTransform::ParentTransform() const {
    const GameObject* p = gameObject().parent();
    if (!p) return nullptr;
    if (const RectTransform* kept = parentTransform_.Get(); kept && &kept->gameObject() == p) return kept;
    RectTransform* found = p->GetComponent<RectTransform>();
    parentTransform_ = found ? found->SelfRef<RectTransform>() : Ref<RectTransform>{};
    return found;
}

RectTransform::Rect RectTransform::ParentRect() const {
    const RectTransform* pr = ParentTransform();
    return pr ? pr->rect() : Rect{};
}

// Nothing is cached here: each call climbs the parent chain, so a changed ancestor size shows at
// once.
RectTransform::Rect RectTransform::rect() const { return RectIn(ParentRect()); }

RectTransform::Rect RectTransform::RectIn(const Rect& parent) const {
    // Stretched anchors add a share of the parent: width 1080, anchors 0 to 1 and sizeDelta -40
    // give 1040. Equal anchors leave sizeDelta alone.
    const Vec2 size{parent.size.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                    parent.size.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    // The pivot is the local origin: width 200 with pivot 0.5 starts at -100.
    return {{-pivot.x * size.x, -pivot.y * size.y}, size};
}

Vec2 RectTransform::AnchorReference(const Rect& p) const {
    const Vec2 lo{p.min.x + p.size.x * anchorMin.x, p.min.y + p.size.y * anchorMin.y};
    const Vec2 hi{p.min.x + p.size.x * anchorMax.x, p.min.y + p.size.y * anchorMax.y};
    // Between split anchors the pivot picks the point: a span from -540 to 540 with pivot 0.25
    // gives -270.
    return {Lerp(lo.x, hi.x, pivot.x), Lerp(lo.y, hi.y, pivot.y)};
}

// Derived from the local position, so changing anchors or pivot alone changes the result.
Vec2 RectTransform::AnchoredPositionIn(const Rect& parent) const {
    const Vec3 lp = gameObject().localPosition();
    return Vec2{lp.x, lp.y} - AnchorReference(parent);
}

void RectTransform::SetAnchoredPositionIn(const Rect& parent, Vec2 p) {
    const Vec2 ref = AnchorReference(parent);
    GameObject& o = gameObject();
    o.SetLocalPosition({ref.x + p.x, ref.y + p.y, o.localPosition().z});
}

void RectTransform::Place(Vec2 aMin, Vec2 aMax, Vec2 piv, Vec2 size, Vec2 anchored) {
    anchorMin = aMin;
    anchorMax = aMax;
    pivot = piv;
    sizeDelta = size;
    // Must come last, as the anchor reference depends on the anchors and pivot set above.
    SetAnchoredPosition(anchored);
}

void RectTransform::KeepAnchoredPosition(const Rect& before, const Rect& after) {
    GameObject& o = gameObject();
    // For a centred parent growing from 1920 to 2160 high, a top anchor moves from 960 to 1080, so
    // the element rises by 120.
    const Vec2 shift = AnchorReference(after) - AnchorReference(before);
    const Vec3 lp = o.localPosition();
    o.SetLocalPosition({lp.x + shift.x, lp.y + shift.y, lp.z});
    const Rect mineBefore = RectIn(before), mineAfter = RectIn(after);
    // Children are placed from this rectangle: a rectangle of the same size moves them with it.
    if (mineBefore.size.x == mineAfter.size.x && mineBefore.size.y == mineAfter.size.y) return;
    // Both rectangles are passed down because the old one can no longer be computed from the live
    // sizes.
    for (GameObject* child : o.children())
        if (RectTransform* rt = child->GetComponent<RectTransform>()) rt->KeepAnchoredPosition(mineBefore, mineAfter);
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    const Rect r = rect();
    const Mat4 w = gameObject().WorldMatrix();
    out[0] = w.TransformPoint({r.min.x, r.min.y, 0});
    out[1] = w.TransformPoint({r.min.x, r.min.y + r.size.y, 0});
    out[2] = w.TransformPoint({r.min.x + r.size.x, r.min.y + r.size.y, 0});
    out[3] = w.TransformPoint({r.min.x + r.size.x, r.min.y, 0});
}

Vec2 RectTransform::ScreenCentre() const {
    Vec3 c[4];
    GetWorldCorners(c);
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

// The inverse matrix removes scale and rotation, so the offset is in the rectangle's own units,
// comparable with half its size.
Vec2 RectTransform::OffsetFromMiddle(Vec2 screen) const {
    const Vec3 local = gameObject().WorldMatrix().InverseAffine().TransformPoint({screen.x, screen.y, 0});
    const Rect r = rect();
    return Vec2{local.x, local.y} - (r.min + r.size * 0.5f);
}

}  // namespace engine
