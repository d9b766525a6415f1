// Dots are anchored at the pad's bottom-left corner, so mirroring a centre is padWidth − x; the panel's
// end pieces are anchored at an end of the panel, so they swap their anchors and flip their offsets.
#include "game/input/PadLayout.h"

#include "engine/scene/runtime.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/core/Settings.h"

#include <cmath>

namespace game {

namespace {

/// Anchors `rt` at the panel's left (`left`) or right side, at `anchorY` of its height and with its
/// pivot at `pivotY`, keeping its distance from that side.
void AnchorAtSide(engine::RectTransform& rt, bool left, float anchorY, float pivotY) {
    const float side = left ? 0.0f : 1.0f;
    const float inset = std::abs(rt.anchoredPosition().x);
    rt.Place({side, anchorY}, {side, anchorY}, {side, pivotY}, rt.sizeDelta,
             {left ? inset : -inset, rt.anchoredPosition().y});
}

/// Puts an end piece of the panel at its left (`left`) or right end, keeping its distance from it.
void PlaceAtEnd(const engine::Ref<engine::GameObject>& piece, bool left) {
    engine::GameObject* o = piece.Get();
    if (engine::RectTransform* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr)
        AnchorAtSide(*rt, left, 0.5f, 0.5f);
}

/// Puts a line of the panel at its left (`left`) or right end, keeping its distance from it and its
/// height, and reads it from that end.
void ReadFromEnd(const engine::Ref<engine::GameObject>& caption, bool left) {
    engine::GameObject* o = caption.Get();
    engine::RectTransform* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return;
    AnchorAtSide(*rt, left, rt->anchorMin.y, rt->pivot.y);
    if (auto* text = o->GetComponent<engine::Text>())
        text->alignment = left ? engine::TextAlign::Left : engine::TextAlign::Right;
}

}  // namespace

void PadLayout::Start() { Apply(GetSetting(Setting::LeftHanded)); }

void PadLayout::Apply(bool leftHanded) {
    leftHanded_ = leftHanded;
    for (const auto& [dot, centre] : dots)
        if (engine::GameObject* d = dot.Get())
            if (auto* rt = d->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition(Placed(centre));
    // Its centre stays its pivot, so the arrows on it keep their places on it.
    if (engine::GameObject* b = shuffle.Get())
        if (auto* rt = b->GetComponent<engine::RectTransform>()) {
            const float side = leftHanded ? 0.0f : 1.0f, inset = std::abs(rt->anchoredPosition().x);
            rt->Place({side, rt->anchorMin.y}, {side, rt->anchorMax.y}, rt->pivot, rt->sizeDelta,
                      {leftHanded ? inset : -inset, rt->anchoredPosition().y});
        }
    PlaceAtEnd(counter, leftHanded);
    PlaceAtEnd(mark, !leftHanded);
    ReadFromEnd(reason, !leftHanded);
}

PadLayout* PadLayout::Find() { return engine::Runtime::FindFirstActiveInCurrent<PadLayout>(); }

}  // namespace game
