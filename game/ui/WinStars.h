// The win view's stars: three in a row, lit for what the race earned, each over the caption of what it
// asks, the earned ones popping in one after another as the view shows.
#pragma once

#include "engine/audio/audio.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/level/LevelData.h"
#include "game/ui/RaceStars.h"

#include <array>
#include <string>

namespace game {

/// On the win view, which starts hidden: each showing lights the race's stars. With reduced motion
/// they are lit at once, without the pops.
class WinStars : public engine::Component {
public:
    static constexpr engine::Color kLitColor{1.0f, 0.82f, 0.2f, 1};
    static constexpr engine::Color kSocketColor{0, 0, 0, 0.3f};  ///< where a star not earned stays dark
    static constexpr double kFirstPopSeconds = 0.3;              ///< from the view's showing to the first star's pop
    static constexpr double kPopGapSeconds = 0.35;               ///< from one pop to the next
    static constexpr double kPopSeconds = 0.3;  ///< a pop: from nothing to a little too large, then to its size

    /// The lit stars, drawn over their dark sockets: the win's, the margin's and the diamonds', left
    /// to right. One not earned is scaled to nothing.
    std::array<engine::Ref<engine::GameObject>, 3> stars;
    engine::Ref<RaceStars> race;
    engine::Ref<engine::AudioSource> audio;
    engine::AudioClipRef popSound;

    /// What each star asks, to be shown under it: "WIN", "BY 6 BOXES", "ALL 7 DIAMONDS".
    [[nodiscard]] static std::array<std::string, 3> Captions(const StarsData& need, int trackDiamonds);
    /// The scale of a star `seconds` into its pop: 0 before it, overshooting, then 1 from its end on.
    [[nodiscard]] static float PopScale(double seconds);

protected:
    void OnEnable() override;
    void Update() override;

private:
    /// Scales each star as it stands `shownFor_` seconds after the view showed.
    void Show();

    std::array<bool, 3> lit_{};
    double shownFor_ = 0;
    bool popping_ = false;
};

}  // namespace game
