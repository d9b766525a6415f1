// The tracing is the same slide a finger would make (the pad's own spelling gesture), read from the
// dots' current places at the start of every tracing, so it follows the pad on any screen size (and a
// mirrored pad) without rebuilding the gesture every frame.
#include "game/ui/FirstWordGuide.h"

#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/ui/screen.h"
#include "game/core/Progress.h"
#include "game/input/PadDots.h"

#include <cmath>

namespace game {

void FirstWordGuide::Start() {
    wanted_ = firstLevel && ReadProgress(kCurrentLevelKey, 1) == 1;
    Show(false);
}

void FirstWordGuide::Begin() {
    if (!wanted_) return;
    showing_ = true;
    time_ = 0;
    tracing_ = -1;
}

void FirstWordGuide::End() {
    wanted_ = showing_ = false;
    if (hand.Get()) Show(false);
}

namespace {

/// Appends `p` to the path; a point in line with the path's last two is taken for the last, so a
/// straight slide is one segment, drawn without joints.
void Extend(std::vector<engine::Vec3>& path, engine::Vec2 p) {
    constexpr float kInLinePx = 0.5f;  // off the line through the last two points by no more than this
    const engine::Vec3 q{p.x, p.y, 0};
    if (path.size() >= 2) {
        const engine::Vec3 a = path[path.size() - 2], b = path.back();
        const engine::Vec2 ab{b.x - a.x, b.y - a.y}, bq{q.x - b.x, q.y - b.y};
        const float cross = ab.x * (q.y - a.y) - ab.y * (q.x - a.x);
        if (std::fabs(cross) <= kInLinePx * ab.Length() && ab.x * bq.x + ab.y * bq.y >= 0) {
            path.back() = q;
            return;
        }
    }
    path.push_back(q);
}

}  // namespace

bool FirstWordGuide::PathAt(const std::vector<PointerStep>& gesture, double t, std::vector<engine::Vec3>& path) {
    path.clear();
    if (gesture.empty() || t > gesture.back().at) return false;
    size_t i = 0;
    for (; i < gesture.size() && gesture[i].at <= t; ++i) Extend(path, gesture[i].screen);
    if (i == 0 || i == gesture.size()) {
        if (path.empty()) Extend(path, gesture.front().screen);
        return true;
    }
    const PointerStep& a = gesture[i - 1];
    const PointerStep& b = gesture[i];
    const float k = b.at > a.at ? static_cast<float>((t - a.at) / (b.at - a.at)) : 1.0f;
    Extend(path, a.screen + (b.screen - a.screen) * k);
    return true;
}

double FirstWordGuide::Period() const {
    return gesture_ && !gesture_->empty() ? gesture_->back().at + kRestSeconds : 0;
}

void FirstWordGuide::Update() {
    if (!showing_) return;
    // The player's own finger is down: the hand makes way at once and starts over once it lifts.
    if (engine::Runtime* runtime = scene().runtime(); runtime && runtime->pointer().PrimaryIsDown()) {
        Show(false);
        time_ = 0;
        tracing_ = -1;
        return;
    }
    time_ += scene().deltaTime();
    // A new tracing reads the dots again (and so does every frame while the pad cannot spell the word).
    if (Period() == 0 || std::floor(time_ / Period()) != tracing_) {
        const std::vector<PadDot> dots = VisibleLetterDots(padDots);
        gesture_ = SpellGesture(dots, word, kSecondsPerLetter);
        if (Period() > 0) tracing_ = std::floor(time_ / Period());
        if (engine::LineRenderer* line = trail.Get(); line && !dots.empty())
            line->widthMultiplier = kTrailOfDot * dots.front().halfSize.x;
    }
    engine::LineRenderer* line = trail.Get();
    const bool shown = Period() > 0 && line && PathAt(*gesture_, std::fmod(time_, Period()), line->positions);
    Show(shown);
    if (!shown) return;
    const engine::Vec3 at = line->positions.back();
    hand->SetPosition(at);
    const float side = at.x > 0.5f * static_cast<float>(scene().screen().width) ? -1.0f : 1.0f;
    hand->SetLocalScale({side, 1, 1});
    hand->SetLocalEulerAngles({0, 0, side * handLean});
}

void FirstWordGuide::Show(bool shown) {
    if (hand->activeSelf() != shown) hand->SetActive(shown);
    if (engine::LineRenderer* line = trail.Get(); line && line->gameObject().activeSelf() != shown)
        line->gameObject().SetActive(shown);
}

}  // namespace game
