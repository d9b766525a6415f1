// The head is the avatar's origin raised by the figure's height; the band's edges are read from the
// two rectangles whenever either moved, so any screen size and any layout change is measured as it
// is drawn.
// The marker is drawn pointing up, hanging from its pivot (the arrow's point); for a head below the
// band it is turned over, so it stands on the lower edge pointing down, and its count turned back.
#include "game/ui/EdgeMarker.h"

#include "engine/scene/scene.h"
#include "engine/ui/screen.h"
#include "game/camera/RaceFraming.h"
#include "game/level/Build.h"
#include "game/level/SceneContext.h"
#include "game/runner/Player.h"
#include "game/runner/StackManager.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

constexpr float kScreenMarginShare = 0.08f;  ///< of the screen's width, kept free at either side

}  // namespace

float EdgeMarker::Edge::Read(const engine::RectTransform& rect, bool top) {
    const uint64_t now = rect.gameObject().WorldStamp();
    if (now == stamp) return y;
    const engine::Mat4& w = rect.gameObject().WorldMatrix();
    const std::array<float, 4> row{w.At(1, 0), w.At(1, 1), w.At(1, 2), w.At(1, 3)};
    const bool slidOnly = stamp != 0 && row == heightRow;
    stamp = now;
    if (slidOnly) return y;
    heightRow = row;
    engine::Vec3 c[4];
    rect.GetWorldCorners(c);
    y = top ? std::max(c[1].y, c[2].y) : std::min(c[0].y, c[3].y);
    return y;
}

void EdgeMarker::Start() { marker->SetActive(false); }

void EdgeMarker::End() {
    racing_ = false;
    inBand_ = true;
    if (engine::GameObject* m = marker.Get()) m->SetActive(false);
}

void EdgeMarker::LateUpdate() {
    if (!racing_) return;
    const engine::Camera* camera = engine::Camera::Main(scene());
    if (!camera) return;
    const engine::Screen& screen = scene().screen();
    const engine::GameObject& eye = camera->gameObject();
    const View view{camera,
                    eye.Position(),
                    eye.EulerAngles(),
                    camera->fieldOfView,
                    avatar->Position() + engine::Vec3{0, kAvatarFigureHeight, 0},
                    hudBottom_.Read(*hudEdge, false),
                    panelTop_.Read(*panelEdge, true),
                    screen.width,
                    screen.height};
    if (view != seen_) Measure(*camera, view);
    ++raceFrames_;
    inBandFrames_ += inBand_;
    if (inBand_) return;
    const StackManager* stack = StackManager::Instance();
    if (stack && stack->boxList.size() != shownCount_) {
        shownCount_ = stack->boxList.size();
        count->text = std::to_string(shownCount_);
    }
}

void EdgeMarker::Measure(const engine::Camera& camera, const View& view) {
    seen_ = view;
    const engine::Vec3 head = camera.WorldToScreenPoint(view.head);
    const float top = view.top, bottom = view.bottom;
    const bool above = head.z <= 0 || head.y > top;
    inBand_ = !above && head.y >= bottom;
    if (inBand_) {
        if (marker->activeSelf()) marker->SetActive(false);
        return;
    }
    if (!marker->activeSelf()) marker->SetActive(true);
    const float width = static_cast<float>(view.width);
    const float margin = width * kScreenMarginShare;
    marker->SetPosition({std::clamp(head.x, margin, width - margin), above ? top : bottom, 0});
    // The side changes now and then, not at every measure: only a change is written, so the
    // marker's matrices and its text's layout are not redone each time.
    if (above != pointsUp_ || !shown_) {
        const float turn = above ? 0.0f : 180.0f;
        marker->SetLocalEulerAngles({0, 0, turn});
        count->gameObject().SetLocalEulerAngles({0, 0, turn});
        pointsUp_ = above;
        shown_ = true;
    }
}

}  // namespace game

namespace game {

namespace {
constexpr engine::Color kMarkerColor{0.25f, 0.45f, 0.95f, 1};  // the player's avatar's colour
constexpr engine::Vec2 kMarkerSize{150, 170};                  // canvas units: arrow over count
constexpr engine::Vec2 kArrowBar{70, 22};
constexpr float kArrowSpread = 22, kArrowDrop = 28, kArrowTurn = 40;  // units, units, degrees
constexpr engine::Vec2 kCountSize{150, 104};
constexpr float kCountFontSize = 64;
}  // namespace

void BuildEdgeMarker(SceneContext& ctx, engine::Ref<engine::RectTransform> hudEdge) {
    using namespace engine;
    Scene& s = ctx.scene;
    GameObject& root =
        build::Rect(s, "EdgeMarker", ctx.inGameView, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, kMarkerSize, {0, 0});
    for (const float side : {-1.0f, 1.0f}) {
        GameObject& bar = build::Rect(s, "EdgeArrow", &root, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, kArrowBar,
                                      {side * kArrowSpread, -kArrowDrop});
        bar.SetLocalEulerAngles({0, 0, -side * kArrowTurn});
        build::AddImage(bar, kMarkerColor, ImageShape::RoundedRectangle, false);
    }
    GameObject& pill =
        build::Rect(s, "EdgeCount", &root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, kCountSize, {0, kCountSize.y * 0.5f});
    build::AddImage(pill, kMarkerColor, ImageShape::RoundedRectangle, false);
    EdgeMarker& edge = ctx.inGameView->AddComponent<EdgeMarker>();
    edge.count = build::AddText(build::Fill(s, "EdgeCountText", &pill), "0", kCountFontSize).SelfRef<Text>();
    edge.avatar = ctx.playerRunner->GetComponentInChildren<Player>()->gameObject().SelfRef();
    edge.hudEdge = std::move(hudEdge);
    edge.panelEdge = ctx.wordPanel->GetComponentRef<RectTransform>();
    edge.marker = root.SelfRef();
}

}  // namespace game
