// The places are those of PadLayout, which keeps every dot's right-handed centre: a shuffle deals
// those centres out again and lets the layout place them, mirrored for a left-handed player.
#include "game/input/PadShuffle.h"

#include "engine/scene/scene.h"
#include "engine/time/sequence.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/core/Settings.h"

#include <algorithm>
#include <utility>

namespace game {

namespace {

engine::RectTransform* Rect(const engine::Ref<engine::GameObject>& dot) {
    engine::GameObject* d = dot.Get();
    return d ? d->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

bool PadShuffle::Busy() const {
    const PlayerController* pad = words.Get();
    return sliding_ || !pad || !pad->TakesLetters() || !pad->selectedNodes.empty() || pad->press.refused ||
           pad->press.dragging;
}

void PadShuffle::Shuffle() {
    PadLayout* pad = layout.Get();
    if (!pad || pad->dots.size() < 2 || Busy()) return;
    std::vector<engine::Vec2> from;
    for (const auto& [dot, centre] : pad->dots)
        if (const engine::RectTransform* rt = Rect(dot))
            from.push_back(rt->anchoredPosition());
        else
            from.push_back(centre);
    // Sattolo's shuffle: one cycle through every dot, so none keeps its place.
    for (size_t i = pad->dots.size() - 1; i > 0; --i) {
        const size_t j = size_t(scene().random().Range(0, int(i)));
        std::swap(pad->dots[i].second, pad->dots[j].second);
    }
    if (GetSetting(Setting::ReducedMotion)) {
        pad->Apply(pad->leftHanded());
        return;
    }
    StartSequence(Slide(std::move(from)));
}

engine::Sequence PadShuffle::Slide(std::vector<engine::Vec2> from) {
    sliding_ = true;
    TakePresses(false);
    const double start = scene().time();
    for (double t = 0; t < 1; t = std::min(1.0, (scene().time() - start) / kSlideSeconds)) {
        if (PadLayout* pad = layout.Get()) {
            // Eased out: quick to leave, gentle to land.
            const float k = 1 - float((1 - t) * (1 - t));
            for (size_t i = 0; i < pad->dots.size() && i < from.size(); ++i)
                if (engine::RectTransform* rt = Rect(pad->dots[i].first))
                    rt->SetAnchoredPosition(from[i] + (pad->Placed(pad->dots[i].second) - from[i]) * k);
        }
        co_await engine::NextFrame();
    }
    if (PadLayout* pad = layout.Get()) pad->Apply(pad->leftHanded());
    TakePresses(true);
    sliding_ = false;
}

void PadShuffle::TakePresses(bool take) {
    if (const PadLayout* pad = layout.Get())
        for (const auto& [dot, centre] : pad->dots)
            if (engine::GameObject* d = dot.Get())
                if (auto* image = d->GetComponent<engine::Image>()) image->raycastTarget = take;
}

}  // namespace game
