// A content level opened as a player meets it, for the tests of what the race shows: the stored level
// chosen, the race started by a tap, words spelled with a finger over the pad, objects found by name.
#pragma once

#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "game/input/PadDots.h"
#include "game/input/PlayerController.h"
#include "support/GameTest.h"

#include <cmath>
#include <string>

namespace game::testing {

class RaceViewTest : public GameTest {
protected:
    static constexpr int kFinger = 1;

    /// Opens content level `level` on a `width` × `height` screen with `stored` as "CURRENT_LEVEL".
    void OpenContent(int level, int stored, int width = 540, int height = 960) {
        OpenAs(ContentLevel(level), stored, width, height);
    }
    /// Opens `level` the way OpenContent opens a content level.
    void OpenAs(const LevelData& level, int stored, int width = 540, int height = 960) {
        SetScreen({width, height});
        store.SetInt("CURRENT_LEVEL", stored);
        OpenLevel(level);
        Step();
    }

    /// The tap on the menu that starts the race.
    void StartRace() {
        const engine::Screen& screen = runtime().screen();
        Tap({screen.width * 0.5f, screen.height * 0.5f});
    }

    void Tap(engine::Vec2 at) {
        runtime().pointer().Queue({engine::PointerInput::Kind::Down, kFinger, at});
        Step();
        runtime().pointer().Queue({engine::PointerInput::Kind::Up, kFinger, at});
        Step();
    }

    /// Spells `word` with a finger slide over the pad, each pointer step in the frame of its time.
    void Spell(const std::string& word) {
        const auto steps = SpellGesture(Dots(), word, 0.15);
        ASSERT_TRUE(steps) << word;
        Play(*steps);
    }

    void Play(const std::vector<PointerStep>& steps) {
        int frame = 0;
        for (const PointerStep& s : steps) {
            for (const int at = static_cast<int>(std::lround(s.at / kDt)); frame < at; ++frame) Step();
            const auto kind = s.kind == PointerStep::Kind::Down   ? engine::PointerInput::Kind::Down
                              : s.kind == PointerStep::Kind::Move ? engine::PointerInput::Kind::Move
                                                                  : engine::PointerInput::Kind::Up;
            runtime().pointer().Queue({kind, kFinger, s.screen});
        }
        Step();
    }

    /// The first object of this name in the scene, or with "parent/child" the child of that name of
    /// the first such parent (none: the test fails there).
    [[nodiscard]] engine::GameObject& Find(const std::string& name) const {
        const size_t slash = name.find('/');
        if (slash != std::string::npos) {
            for (engine::GameObject* child : Find(name.substr(0, slash)).children())
                if (child->name == name.substr(slash + 1)) return *child;
        } else {
            for (const auto& o : scene().objects())
                if (o->name == name && !o->IsDestroyPending()) return *o;
        }
        ADD_FAILURE() << "no object " << name;
        return *scene().objects().front();
    }

    /// The screen rectangle of a UI element: min and max corners in pixels from the bottom left.
    struct ScreenBox {
        engine::Vec2 min, max;
    };
    [[nodiscard]] ScreenBox BoxOf(const std::string& name) const { return BoxOf(Find(name)); }
    [[nodiscard]] static ScreenBox BoxOf(const engine::GameObject& o) {
        engine::Vec3 c[4];
        o.GetComponent<engine::RectTransform>()->GetWorldCorners(c);
        return {{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y)},
                {std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)}};
    }

    [[nodiscard]] PlayerController& Words() const { return *scene().FindFirstActive<PlayerController>(); }
    [[nodiscard]] engine::Camera& MainCamera() const { return *engine::Camera::Main(scene()); }
};

}  // namespace game::testing
