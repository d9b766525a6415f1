// The heads-up display: the diamond total, flying diamond icons, cheering words, and saving the total.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/ui/widgets.h"
#include "game/core/Subscriptions.h"

#include <array>
#include <cstdint>
#include <string>

namespace game {

/// Lives on the in-game view. Copies it makes (cheering words, flying icons) are its children.
class InGameViewManager : public engine::Component {
public:
    engine::Ref<engine::Text> scoreText;     ///< the diamond total
    engine::PrefabRef floatingCheeringText;  ///< a text label; none: no cheering words
    engine::Vec2 cheerAt;  ///< the cheer's anchored position in the view, by its own anchors (set in the scene)
    engine::PrefabRef diamodTemplate;              ///< the flying diamond icon
    engine::Ref<engine::GameObject> diamodTarget;  ///< the score icon the flying icons head for
    std::array<std::string, 6> popups{"Amazing!", "Cool!", "Nice!", "Well Done!", "Perfect!", "Excellent!"};
    engine::Ref<engine::Text> cheeringPopup;  ///< the latest cheering copy
    int32_t diamonds = 0;                     ///< the stored total, read at start
    int32_t leveldiamonds = 0;                ///< collected in this level

    /// Shows a random cheering word for 3 seconds in place of the previous one (on OnCheeringText).
    void CheeringHandler();
    /// The same at `at` (by the cheer's own anchors) instead of at cheerAt.
    void Cheer(engine::Vec2 at);
    /// Counts a diamond and flies an icon from its screen spot; `pos` is its world position (on OnCollectDiamond).
    void NewDiamondHandler(engine::Vec3 pos);
    /// Saves the total (on OnLevelFinish).
    void LevelSuccessHandler();
    /// Writes the stored total plus this level's diamonds and saves.
    void SaveScore();
    /// Moves the icon to the score icon in 0.5 s; on arrival the score shows the count of that moment.
    void PlayDiamondAnimation(engine::GameObject& diamond);

protected:
    void Start() override;

private:
    /// What it listens to while enabled.
    Subscriptions subscriptions{this,
                                Listens<On<EventManager::OnLevelFinish, &InGameViewManager::LevelSuccessHandler>,
                                        On<EventManager::OnCheeringText, &InGameViewManager::CheeringHandler>,
                                        On<EventManager::OnCollectDiamond, &InGameViewManager::NewDiamondHandler>>};
};

}  // namespace game
