// The first-level guide: a hand that traces a word of the level over the letter pad, drawing its
// trail over the dots as a finger's line, again and again, until the player's first word is accepted.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/core/Subscriptions.h"
#include "game/input/PadDots.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

/// Shown from OnGameStart on the first level while the stored level is 1; gone for good on the first accepted word
/// (OnCheeringText) or when the race ends, and hidden while the player's finger is down (a tracing
/// starts over once it lifts). Touches nothing the game reads: the hand takes no hits.
class FirstWordGuide : public engine::Component {
public:
    static constexpr double kSecondsPerLetter = 0.55;
    static constexpr double kRestSeconds = 0.9;  ///< between two tracings, the hand hidden
    static constexpr float kTrailOfDot = 0.45f;  ///< the trail's width, a share of a dot's radius: a finger's line

    bool firstLevel = false;               ///< the scene is Level 1; elsewhere the guide never shows
    engine::Ref<engine::GameObject> hand;  ///< a screen element whose pivot is the fingertip; starts hidden
    /// A line under the canvas (screen pixels), drawn over the pad and under the hand: the way the
    /// fingertip has come in the current tracing. Shown with the hand.
    engine::Ref<engine::LineRenderer> trail;
    /// Degrees the upright hand leans so that it reaches in from below the dot, from the right on the
    /// screen's left half and mirrored on its right half: it stays on the screen over every dot.
    float handLean = 0;
    std::string word;                                      ///< traced on the pad; spellable from its dots
    std::vector<engine::Ref<engine::GameObject>> padDots;  ///< the pad's letter dots the hand traces over

    /// The way the fingertip has come `t` seconds into one tracing of `gesture`, from where it pressed to
    /// where it is now, the last point (screen pixels); false, and `path` empty, while the hand rests
    /// after it.
    [[nodiscard]] static bool PathAt(const std::vector<PointerStep>& gesture, double t,
                                     std::vector<engine::Vec3>& path);

protected:
    void Start() override;
    void Update() override;

private:
    void Begin();
    void End();
    /// Shows or hides the hand and its trail together.
    void Show(bool shown);
    /// One tracing and the rest after it, in seconds; 0 when there is no gesture.
    [[nodiscard]] double Period() const;

    bool wanted_ = false;  ///< on the first level, and the stored level is 1
    bool showing_ = false;
    double time_ = 0;
    double tracing_ = -1;                              ///< which tracing (0, 1, ...) `gesture_` was read for
    std::optional<std::vector<PointerStep>> gesture_;  ///< none when the pad cannot spell the word

    /// What it listens to while enabled.
    Subscriptions subscriptions{this, Listens<On<EventManager::OnGameStart, &FirstWordGuide::Begin>,
                                              On<EventManager::OnCheeringText, &FirstWordGuide::End>,
                                              On<EventManager::OnLevelEnd, &FirstWordGuide::End>,
                                              On<EventManager::OnLevelEndAI, &FirstWordGuide::End>>};
};

}  // namespace game
