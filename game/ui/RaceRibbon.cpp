// The markers are placed by their anchors, so they keep their share of the bar on any screen size.
#include "game/ui/RaceRibbon.h"

#include <algorithm>

namespace game {

namespace {

void Begin(RibbonLane& lane) {
    if (engine::GameObject* r = lane.runner.Get()) lane.startZ = r->Position().z;
}

/// The bar a marker rides on, its rectangle worked out once for the markers that share it (it is
/// made from every rectangle up to the canvas).
struct Bar {
    const engine::GameObject* object = nullptr;
    engine::RectTransform::Rect rect;
};

void Follow(const RibbonLane& lane, Bar& bar) {
    engine::GameObject* r = lane.runner.Get();
    engine::RectTransform* m = lane.marker.Get();
    if (!r || !m) return;
    const float share = RaceRibbon::Share(r->Position().z, lane.startZ, lane.finishZ);
    if (bar.object != m->gameObject().parent()) bar = {m->gameObject().parent(), m->ParentRect()};
    const float rise = m->AnchoredPositionIn(bar.rect).y;
    m->anchorMin.x = m->anchorMax.x = share;
    m->SetAnchoredPositionIn(bar.rect, {0, rise});  // the object's position follows the new anchor
}

}  // namespace

float RaceRibbon::Share(float z, float startZ, float finishZ) {
    if (finishZ <= startZ) return 1;
    return std::clamp((z - startZ) / (finishZ - startZ), 0.0f, 1.0f);
}

void RaceRibbon::Start() {
    Begin(player);
    Begin(ai);
    LateUpdate();
}

void RaceRibbon::LateUpdate() {
    Bar bar;
    Follow(ai, bar);
    Follow(player, bar);
}

}  // namespace game
