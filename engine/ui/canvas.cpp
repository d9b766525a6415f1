// The canvas object covers the screen: its pivot at the screen centre, its scale the scaler's factor.
#include "engine/ui/canvas.h"

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Canvas::scaleFactor() const {
    const Screen& s = scene().screen();
    if (fitPortrait) return std::min(float(s.width) / referenceResolution.x, float(s.height) / referenceResolution.y);
    const float lw = std::log2(float(s.width) / referenceResolution.x);
    const float lh = std::log2(float(s.height) / referenceResolution.y);
    return std::exp2(Lerp(lw, lh, matchWidthOrHeight));
}

void Canvas::FitToScreen() {
    const Screen& s = scene().screen();
    const float k = scaleFactor();
    GameObject& o = gameObject();
    o.SetLocalPosition({s.width * 0.5f, s.height * 0.5f, 0});
    o.SetLocalScale({k, k, 1});
    o.SetLocalEulerAngles({});
    RectTransform* rt = o.GetComponent<RectTransform>();
    if (!rt) rt = &o.AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    const float width = fitPortrait ? std::min(s.width / k, referenceResolution.x) : s.width / k;
    const Vec2 size{width, s.height / k};
    if (size.x == rt->sizeDelta.x && size.y == rt->sizeDelta.y) return;
    // The elements keep their anchored positions, so a screen of another shape re-lays them as if
    // they had been placed on it: a top bar stays at the top, the pad at the bottom.
    const RectTransform::Rect before = rt->rect();
    rt->sizeDelta = size;
    const RectTransform::Rect after = rt->rect();
    for (GameObject* child : o.children())
        if (RectTransform* c = child->GetComponent<RectTransform>()) c->KeepAnchoredPosition(before, after);
}

void SortCanvases(std::vector<Canvas*>& canvases, bool topFirst) {
    std::stable_sort(canvases.begin(), canvases.end(), [topFirst](const Canvas* a, const Canvas* b) {
        return topFirst ? a->sortingOrder > b->sortingOrder : a->sortingOrder < b->sortingOrder;
    });
}

}  // namespace engine
