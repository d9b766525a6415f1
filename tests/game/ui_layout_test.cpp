// The level's screen layout does not depend on the screen it was built on: a scene built on one screen
// and then shown on another lays every element out as a scene built on that other screen does.
#include "support/race_view.h"

#include "engine/ui/canvas.h"

#include <vector>

using engine::Vec3;

namespace {

class UiLayoutTest : public game::testing::RaceViewTest {
protected:
    /// The screen corners of every rectangle of the scene, in scene order.
    [[nodiscard]] std::vector<Vec3> Corners() const {
        std::vector<Vec3> out;
        for (const auto& o : scene().objects())
            if (const auto* rt = o->GetComponent<engine::RectTransform>()) {
                Vec3 c[4];
                rt->GetWorldCorners(c);
                out.insert(out.end(), c, c + 4);
            }
        return out;
    }

    /// Refits the canvases to the current screen, as the renderer does before it draws a frame.
    void Refit() {
        for (engine::Canvas* c : scene().ComponentsOfClass<engine::Canvas>()) c->FitToScreen();
    }
};

TEST_F(UiLayoutTest, AViewBuiltOnAnotherScreenIsLaidOutAsIfBuiltOnThisOne) {
    struct Case {
        int builtWidth, builtHeight, shownWidth, shownHeight;
    };
    const Case cases[] = {
        {540, 960, 780, 1688},   // a level opened before the page knew its size, on a 390 × 844 phone
        {780, 1688, 540, 960},   // the phone's frame shown in a 9:16 window
        {540, 960, 1920, 1080},  // a landscape window: a portrait column of its height
        {780, 1688, 640, 1700},  // a resize that keeps the canvas width and changes its height
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.builtWidth) + "x" + std::to_string(c.builtHeight) + " shown at " +
                     std::to_string(c.shownWidth) + "x" + std::to_string(c.shownHeight));
        OpenContent(9, 9, c.shownWidth, c.shownHeight);
        const std::vector<Vec3> expected = Corners();

        OpenContent(9, 9, c.builtWidth, c.builtHeight);
        SetScreen({c.shownWidth, c.shownHeight});
        Refit();
        const std::vector<Vec3> shown = Corners();
        ASSERT_EQ(shown.size(), expected.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_NEAR(shown[i].x, expected[i].x, 0.05f) << "corner " << i;
            EXPECT_NEAR(shown[i].y, expected[i].y, 0.05f) << "corner " << i;
        }
        // Shown again on the screen it was built on, it is back where it began.
        SetScreen({c.builtWidth, c.builtHeight});
        Refit();
        SetScreen({c.shownWidth, c.shownHeight});
        Refit();
        EXPECT_NEAR(Corners().back().y, expected.back().y, 0.05f);
    }
}

}  // namespace
