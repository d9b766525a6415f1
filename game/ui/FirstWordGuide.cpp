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
    hand->SetActive(false);
}

void FirstWordGuide::Begin() {
    if (!wanted_) return;
    showing_ = true;
    time_ = 0;
    tracing_ = -1;
}

void FirstWordGuide::End() {
    wanted_ = showing_ = false;
    if (engine::GameObject* h = hand.Get()) h->SetActive(false);
}

bool FirstWordGuide::FingerAt(const std::vector<PointerStep>& gesture, double t, engine::Vec2& out) {
    if (gesture.empty() || t > gesture.back().at) return false;
    size_t i = 0;
    while (i + 1 < gesture.size() && gesture[i + 1].at <= t) ++i;
    if (i + 1 == gesture.size()) {
        out = gesture.back().screen;
        return true;
    }
    const PointerStep& a = gesture[i];
    const PointerStep& b = gesture[i + 1];
    const float k = b.at > a.at ? static_cast<float>((t - a.at) / (b.at - a.at)) : 1.0f;
    out = a.screen + (b.screen - a.screen) * k;
    return true;
}

double FirstWordGuide::Period() const { return gesture_ && !gesture_->empty() ? gesture_->back().at + kRestSeconds : 0; }

void FirstWordGuide::Update() {
    if (!showing_) return;
    // The player's own finger is down: the hand makes way at once and starts over once it lifts.
    if (engine::Runtime* runtime = scene().runtime(); runtime && runtime->pointer().PrimaryIsDown()) {
        if (hand->activeSelf()) hand->SetActive(false);
        time_ = 0;
        tracing_ = -1;
        return;
    }
    time_ += scene().deltaTime();
    // A new tracing reads the dots again (and so does every frame while the pad cannot spell the word).
    if (Period() == 0 || std::floor(time_ / Period()) != tracing_) {
        gesture_ = SpellGesture(VisibleLetterDots(padDots), word, kSecondsPerLetter);
        if (Period() > 0) tracing_ = std::floor(time_ / Period());
    }
    engine::Vec2 at;
    const bool shown = Period() > 0 && FingerAt(*gesture_, std::fmod(time_, Period()), at);
    if (hand->activeSelf() != shown) hand->SetActive(shown);
    if (!shown) return;
    hand->SetPosition({at.x, at.y, 0});
    const float side = at.x > 0.5f * static_cast<float>(engine::CurrentScreen().width) ? -1.0f : 1.0f;
    hand->SetLocalScale({side, 1, 1});
    hand->SetLocalEulerAngles({0, 0, side * handLean});
}

}  // namespace game
