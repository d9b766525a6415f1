// The level-end ramp's letters as large touch keys, for players without a keyboard.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "game/core/Subscriptions.h"

#include <string>
#include <vector>

namespace game {

class KeyboardInput;

/// On the row that holds the keys, which shows from OnLevelEnd, where the hidden pad was. Each key
/// carries one ramp letter, in the ramp's order; pressing it sends that letter down the keyboard's
/// own road (KeyboardInput::Key), so a touch and a typed key do the same. Every frame the key of the
/// ramp's next letter is highlighted and the filled ones are dimmed.
class RampKeys : public engine::Component {
public:
    static constexpr engine::Color kNextColor{1.0f, 0.85f, 0.2f, 1};
    static constexpr engine::Color kWaitingColor{0.85f, 0.88f, 1.0f, 1};
    static constexpr engine::Color kFilledColor{0.35f, 0.38f, 0.5f, 1};
    static constexpr float kMaxKeySize = 240;  ///< canvas units: a short word's keys, centred on the pad's middle

    engine::Ref<KeyboardInput> keyboard;
    engine::Ref<engine::GameObject> row;           ///< hidden until the finish line
    std::vector<engine::Ref<engine::Image>> keys;  ///< one per ramp letter, in order
    std::vector<std::string> letters;

    /// OnLevelEnd: shows the keys.
    void ShowKeys();
    /// The action of key i.
    void Press(size_t i);

protected:
    void Update() override;

private:
    /// What it listens to while enabled.
    Subscriptions subscriptions{this, Listens<On<EventManager::OnLevelEnd, &RampKeys::ShowKeys>>};
};

}  // namespace game
