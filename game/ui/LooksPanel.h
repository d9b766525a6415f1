// The looks panel of the level map: the runner's colours and the boxes' styles, each unlocked by the
// stars of Levels 1 to 12 and chosen with a tap; the level opens again in the new looks when it closes.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "game/core/Looks.h"

#include <array>

namespace game {

enum class LookKind { Runner, Boxes };

/// On the panel's own layer over the map, which takes every press while it shows.
class LooksPanel : public engine::Component {
public:
    /// What one look's button shows besides its colours.
    struct Swatch {
        engine::Ref<engine::GameObject> button;  ///< pressed to choose the look
        engine::Ref<engine::GameObject> ring;    ///< around the chosen look
        engine::Ref<engine::GameObject> lock;    ///< over a look the stars do not unlock yet
        engine::Ref<engine::Text> caption;       ///< its name, or the stars it needs ("★ 15")
    };
    std::array<Swatch, kRunnerLooks.size()> runners;
    std::array<Swatch, kBoxLooks.size()> boxes;
    engine::Ref<engine::Text> totalStars;
    engine::Ref<engine::GameObject> doneControl;

    void Open();
    /// Closes the panel; when a look was chosen since it opened, the level opens again in it.
    void Close();
    /// A swatch's action: the look `index` of `kind` becomes the chosen one, if the stars unlock it.
    void Choose(LookKind kind, int index);
    /// Draws every swatch as the stats stand now.
    void Refresh();

private:
    bool chosen_ = false;  ///< a look was chosen since the panel opened
};

}  // namespace game
