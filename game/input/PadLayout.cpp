// Dots are anchored at the pad's bottom-left corner, so mirroring a centre is padWidth − x; the panel's
// end pieces are anchored at an end of the panel, so they swap their anchors and flip their offsets.
#include "game/input/PadLayout.h"

#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/core/Settings.h"

#include <cmath>

namespace game {

namespace {

/// Puts an end piece of the panel at its left (`left`) or right end, keeping its distance from it.
void PlaceAtEnd(const engine::Ref<engine::GameObject>& piece, bool left) {
    engine::GameObject* o = piece.Get();
    engine::RectTransform* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return;
    const float side = left ? 0.0f : 1.0f;
    const float inset = std::abs(rt->anchoredPosition().x);
    rt->Place({side, 0.5f}, {side, 0.5f}, {side, 0.5f}, rt->sizeDelta, {left ? inset : -inset, rt->anchoredPosition().y});
}

/// Hangs a caption under the panel from its left (`left`) or right corner, keeping its distance from
/// it, and reads it from that corner.
void HangUnder(const engine::Ref<engine::GameObject>& caption, bool left) {
    engine::GameObject* o = caption.Get();
    engine::RectTransform* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return;
    const float side = left ? 0.0f : 1.0f;
    const float inset = std::abs(rt->anchoredPosition().x);
    rt->Place({side, 0}, {side, 0}, {side, 1}, rt->sizeDelta, {left ? inset : -inset, rt->anchoredPosition().y});
    if (auto* text = o->GetComponent<engine::Text>()) text->alignment = left ? engine::TextAlign::Left : engine::TextAlign::Right;
}

}  // namespace

void PadLayout::Start() { Apply(GetSetting(Setting::LeftHanded)); }

void PadLayout::Apply(bool leftHanded) {
    leftHanded_ = leftHanded;
    for (const auto& [dot, centre] : dots)
        if (engine::GameObject* d = dot.Get())
            if (auto* rt = d->GetComponent<engine::RectTransform>())
                rt->SetAnchoredPosition(leftHanded ? engine::Vec2{padWidth - centre.x, centre.y} : centre);
    PlaceAtEnd(counter, leftHanded);
    PlaceAtEnd(mark, !leftHanded);
    HangUnder(reason, !leftHanded);
}

PadLayout* PadLayout::Find() { return engine::Scene::FindFirstActiveInLoaded<PadLayout>(); }

}  // namespace game
