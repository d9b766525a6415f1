// The ghost rival: on the AI's lane, in the AI runner's place, it plays a recorded race back frame
// for frame from the first tap (the AI's own typing and movement are off), so its runner crosses the
// lane's finish line when the recorded one did and the race's rules decide the winner.
#pragma once

#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "game/core/Subscriptions.h"
#include "game/ghost/GhostRace.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

class GhostRunner : public engine::Component {
public:
    static constexpr float kWordAbove = 1.6f;  ///< the word's height over the figure's feet

    std::shared_ptr<const GhostRace> race;
    float laneX = 0;                                     ///< the x of the lane it runs on
    engine::Ref<engine::GameObject> avatar;              ///< the figure on top of the runner
    engine::Ref<engine::TextMesh> wordLabel;             ///< the word it is committing, above the figure
    std::vector<engine::Ref<engine::GameObject>> boxes;  ///< as many as the tallest recorded stack
    std::vector<engine::Ref<engine::TextMesh>> boxLetters;
    engine::Ref<engine::GameObject> player;  ///< the player's runner, for the margin when the ghost wins
    engine::Ref<engine::Text> winMargin;     ///< the win view's line on the ghost
    engine::Ref<engine::Text> loseMargin;    ///< the lose view's line on the ghost
    /// Told of each recorded happening on the frame it plays back.
    std::function<void(const GhostEvent&)> onEvent;

    /// OnGameStart: the recorded race starts with this frame.
    void RaceStart();
    /// OnLevelEnd: the player crossed first; the ghost stops where it is.
    void PlayerFinished();
    /// Frames played back so far; 0 before the first tap.
    [[nodiscard]] int64_t played() const { return next_; }

    /// "YOU BEAT THE GHOST BY 1.35 S": the player crossed `seconds` before the ghost did (or it never did).
    [[nodiscard]] static std::string BeatCaption(double seconds);
    /// "THE GHOST WAS 2.10 S AHEAD": the ghost had passed the player's spot that long before it finished.
    [[nodiscard]] static std::string BehindCaption(double seconds);

protected:
    void Update() override;

private:
    void Show(const GhostFrame& frame);
    /// The recorded stack gave up boxes at the wall ahead: that wall of the ghost's lane (nobody pays
    /// it) opens where the stack passes, as the recorded one did, so the boxes coming down miss it.
    void OpenWallAhead();
    bool running_ = false;
    int64_t next_ = 0;
    size_t nextEvent_ = 0;
    int32_t shownWord_ = -1;  ///< the index of the word the label shows

    /// What it listens to while enabled.
    Subscriptions subscriptions{this, Listens<On<EventManager::OnGameStart, &GhostRunner::RaceStart>,
                                              On<EventManager::OnLevelEnd, &GhostRunner::PlayerFinished>>};
};

}  // namespace game
