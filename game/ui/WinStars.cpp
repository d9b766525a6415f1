// The pops run on the view's own clock from its showing, so a paused game holds them where they are.
#include "game/ui/WinStars.h"

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/core/Settings.h"

#include <algorithm>

namespace game {

namespace {

constexpr float kOvershoot = 1.3f;  ///< the pop's largest scale
constexpr double kGrowShare = 0.6;  ///< of a pop: growing to the overshoot, then settling

/// When the pop of the `order`-th lit star begins, in seconds from the view's showing.
double PopAt(size_t order) { return WinStars::kFirstPopSeconds + double(order) * WinStars::kPopGapSeconds; }

}  // namespace

std::array<std::string, 3> WinStars::Captions(const StarsData& need, int trackDiamonds) {
    const std::string margin = "BY " + std::to_string(need.margin) + (need.margin == 1 ? " BOX" : " BOXES");
    const std::string diamonds = (need.diamonds >= trackDiamonds && need.diamonds > 1 ? "ALL " : "") +
                                 std::to_string(need.diamonds) + (need.diamonds == 1 ? " DIAMOND" : " DIAMONDS");
    return {"WIN", margin, diamonds};
}

float WinStars::PopScale(double seconds) {
    if (seconds <= 0) return 0;
    if (seconds >= kPopSeconds) return 1;
    const double grow = kPopSeconds * kGrowShare;
    if (seconds < grow) return static_cast<float>(kOvershoot * seconds / grow);
    return static_cast<float>(kOvershoot + (1 - kOvershoot) * (seconds - grow) / (kPopSeconds - grow));
}

void WinStars::OnEnable() {
    const RaceStars* result = race.Get();
    const EarnedStars earned = result && result->earned() ? *result->earned() : EarnedStars{};
    lit_ = {true, earned.margin, earned.diamonds};
    shownFor_ = 0;
    popping_ = !GetSetting(Setting::ReducedMotion);
    if (!popping_) shownFor_ = PopAt(stars.size()) + kPopSeconds;
    Show();
}

void WinStars::Update() {
    if (!popping_) return;
    const double before = shownFor_;
    shownFor_ += scene().deltaTime();
    // A pop's sound as it starts.
    for (size_t k = 0, order = 0; k < lit_.size(); ++k) {
        if (!lit_[k]) continue;
        const double at = PopAt(order++);
        if (before < at && shownFor_ >= at)
            if (engine::AudioSource* a = audio.Get()) a->PlayOneShot(popSound);
    }
    Show();
}

void WinStars::Show() {
    double last = 0;
    for (size_t k = 0, order = 0; k < stars.size(); ++k) {
        float scale = 0;
        if (lit_[k]) {
            last = PopAt(order++);
            scale = PopScale(shownFor_ - last);
        }
        if (engine::GameObject* star = stars[k].Get()) star->SetLocalScale({scale, scale, 1});
    }
    if (shownFor_ >= last + kPopSeconds) popping_ = false;
}

}  // namespace game
