// How the letter pad shows what it will do with a touch: dimmed while a word is being checked and
// committed (letters touched then are ignored) and while a press that went down then stays down
// (it selects nothing until it lifts), the cursor dot only while a finger draws, and the
// current-word panel only while it holds letters.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "game/input/PlayerController.h"

namespace game {

/// Late every frame, so what is drawn is the state the frame ended in. Changes nothing the word
/// builder reads.
class PadLook : public engine::Component {
public:
    engine::Ref<PlayerController> words;
    engine::Ref<engine::GameObject> busyShade;  ///< over the dots, takes no hits; shown while they take no letters
    engine::Ref<engine::Image> cursorDot;       ///< the cursor dot's picture; drawn only during a drag that draws
    /// The current-word panel's backdrop and letter count: drawn only while the word has letters. The
    /// panel itself stays shown after a discard, as the word builder leaves it; it is just not drawn.
    engine::Ref<engine::Image> panelBackdrop;
    engine::Ref<engine::Text> panelCount;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    float backdropAlpha_ = 1, countAlpha_ = 1;  ///< as laid out
};

}  // namespace game
