// The screen UI as quads: which elements are drawn, in which order, and where.
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "frontend/render/UiBatch.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace frontend;

namespace {

// Builds small scenes of canvases and checks the quads that UiBatch writes into a SpriteBatch. A
// test places elements under a canvas, calls Build, then reads the vertices, four to a quad, in
// drawing order. The screen is 540 × 960, so canvas units come out at half a pixel unless a test
// resizes it. Tests about order give each element its own red value and recognise it by that.
class UiQuads : public ::testing::Test {
protected:
    UiQuads() { runtime.SetScreen({540, 960}); }

    GameObject& MakeCanvas(int order) {
        GameObject& c = scene.CreateObject("Canvas");
        c.AddComponent<RectTransform>();
        c.AddComponent<Canvas>().sortingOrder = order;
        return c;
    }
    // Anchors and pivot are all at the middle, so `at` is the offset from the parent's centre to
    // the image's centre, in canvas units with y up.
    GameObject& MakeImage(GameObject& parent, Vec2 size, Vec2 at, Color color,
                          ImageShape shape = ImageShape::Rectangle) {
        GameObject& o = scene.CreateObject("Image", &parent);
        o.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, at);
        o.AddComponent<Image>().color = color;
        o.GetComponent<Image>()->shape = shape;
        return o;
    }
    // The batch is emptied first, so a test that builds repeatedly, as the slider test does, sees
    // the quads of the last build alone.
    void Build() {
        batch.Clear();
        ui.Build(scene, atlas, batch);
    }
    /// The colour of each quad in drawing order (red channel, 0..255).
    std::vector<int> Reds() const {
        std::vector<int> out;
        // Steps from quad to quad and reads the first corner of each; this relies on four vertices
        // per quad.
        for (size_t i = 0; i < batch.vertices().size(); i += 4) out.push_back(batch.vertices()[i].r);
        return out;
    }

    Runtime runtime{{}, 1};  ///< the screen the scene is shown on
    // Declared after the runtime because it is given the runtime's address: members are built in
    // this order and destroyed in reverse, so the scene goes first.
    Scene scene{&runtime, "Test", 1};
    TextAtlas atlas;  // not loaded: texts draw nothing, shapes still do
    UiBatch ui;
    SpriteBatch batch;

private:
};

}  // namespace

TEST_F(UiQuads, ElementsSitAtTheirScreenPixelsAtTheCanvasScale) {
    GameObject& canvas = MakeCanvas(0);
    // 1080 × 1920 reference on a 540 × 960 screen: half a pixel per canvas unit.
    MakeImage(canvas, {200, 100}, {100, -300}, Color::Red(), ImageShape::Star);
    Build();
    ASSERT_EQ(batch.quadCount(), 1u);
    // Points into the batch's own storage, so it must be fetched again after another Build.
    const SpriteVertex* v = batch.vertices().data();
    // The quad reaches a margin beyond the rectangle for the shape's smooth edge.
    constexpr float m = kImageEdgeMarginPx;
    // Screen centre 270 plus the offset 100 × 0.5 puts the image's centre at 320; half its width,
    // 200 × 0.5 / 2 = 50, brings the left edge to 270, and the margin goes outside that.
    EXPECT_NEAR(v[0].x, 270 + 50 - 50 - m, 1e-3f);  // bottom left
    EXPECT_NEAR(v[0].y, 480 - 150 - 25 - m, 1e-3f);
    EXPECT_NEAR(v[2].x, 270 + 50 + 50 + m, 1e-3f);  // top right
    EXPECT_NEAR(v[2].y, 480 - 150 + 25 + m, 1e-3f);
    EXPECT_EQ(v[0].kind, float(SpriteKind::Star));
    // Half the width in canvas units, 200 / 2, not the 50 pixels it covers on screen.
    EXPECT_NEAR(v[2].halfW, 100, 1e-3f);  // the shape's own units
    EXPECT_NEAR(v[2].u, 100 + 2 * m, 1e-3f) << "the margin in the shape's units (two per pixel)";
}

TEST_F(UiQuads, ResizingTheScreenRefitsTheCanvas) {
    GameObject& canvas = MakeCanvas(0);
    MakeImage(canvas, {1080, 1920}, {0, 0}, Color::Red());
    // The resize comes after the canvas was set up at half scale, so Build has to use the new
    // size. At 1080 × 1920 the scale is 1 and the image fills the screen exactly.
    runtime.SetScreen({1080, 1920});
    Build();
    ASSERT_EQ(batch.quadCount(), 1u);
    EXPECT_NEAR(batch.vertices()[2].x, 1080 + kImageEdgeMarginPx, 1e-2f);
    EXPECT_NEAR(batch.vertices()[2].y, 1920 + kImageEdgeMarginPx, 1e-2f);
}

TEST_F(UiQuads, RotatedElementsKeepTheirShapeAroundTheirPivot) {
    GameObject& canvas = MakeCanvas(0);
    GameObject& bar = MakeImage(canvas, {200, 20}, {0, 0}, Color::White());
    bar.SetLocalEulerAngles({0, 0, 90});
    Build();
    ASSERT_EQ(batch.quadCount(), 1u);
    const SpriteVertex* v = batch.vertices().data();
    // A 100 × 10 pixel bar turned upright about the screen centre.
    EXPECT_NEAR(std::abs(v[2].x - v[0].x), 10 + 2 * kImageEdgeMarginPx, 1e-3f);
    EXPECT_NEAR(std::abs(v[2].y - v[0].y), 100 + 2 * kImageEdgeMarginPx, 1e-3f);
    EXPECT_NEAR((v[0].x + v[2].x) * 0.5f, 270, 1e-3f);
    EXPECT_NEAR((v[0].y + v[2].y) * 0.5f, 480, 1e-3f);
}

TEST_F(UiQuads, CanvasesDrawInSortingOrderAndChildrenDepthFirst) {
    // The canvas with the highest order is created first, so drawing in order of creation would
    // fail the test.
    GameObject& top = MakeCanvas(5);
    MakeImage(top, {10, 10}, {}, {0.9f, 0, 0, 1});
    GameObject& bottom = MakeCanvas(-1);
    GameObject& parent = MakeImage(bottom, {10, 10}, {}, {0.1f, 0, 0, 1});
    MakeImage(parent, {10, 10}, {}, {0.2f, 0, 0, 1});
    MakeImage(bottom, {10, 10}, {}, {0.3f, 0, 0, 1});
    // A canvas inside another is its own layer, drawn at its own order only.
    GameObject& nested = MakeCanvas(2);
    nested.SetParent(&bottom, false);
    MakeImage(nested, {10, 10}, {}, {0.5f, 0, 0, 1});
    Build();
    // Reds are the colours times 255, rounded: 0.1 gives 26 and 0.9 gives 230. The parent (26)
    // comes before its child (51) and then its sibling (77). The nested canvas's 128 appears once,
    // so its parent canvas does not draw it a second time.
    EXPECT_EQ(Reds(), (std::vector<int>{26, 51, 77, 128, 230}));
}

TEST_F(UiQuads, HiddenDisabledAndInvisibleElementsAreSkipped) {
    GameObject& canvas = MakeCanvas(0);
    MakeImage(canvas, {10, 10}, {}, {0.1f, 0, 0, 1}).SetActive(false);
    // Zero alpha drops this image's own quad but not its subtree, unlike SetActive(false).
    GameObject& parent = MakeImage(canvas, {10, 10}, {}, {0.2f, 0, 0, 0});  // clear: not drawn, children are
    MakeImage(parent, {10, 10}, {}, {0.3f, 0, 0, 1});
    MakeImage(canvas, {10, 10}, {}, {0.4f, 0, 0, 1}).GetComponent<Image>()->SetEnabled(false);
    GameObject& off = MakeCanvas(1);
    MakeImage(off, {10, 10}, {}, {0.5f, 0, 0, 1});
    off.GetComponent<Canvas>()->SetEnabled(false);
    Build();
    // 77 is 0.3 × 255, the child of the clear image. The inactive object, the disabled Image and
    // the image on the disabled canvas leave nothing.
    EXPECT_EQ(Reds(), (std::vector<int>{77}));
}

TEST_F(UiQuads, SliderFillGrowsFromTheLeftWithItsValue) {
    GameObject& canvas = MakeCanvas(0);
    GameObject& bar = MakeImage(canvas, {800, 60}, {}, {0.1f, 0.1f, 0.2f, 1}, ImageShape::RoundedRectangle);
    Slider& slider = bar.AddComponent<Slider>();
    // Green sets the fill apart from the bar, whose green is 0.1, so the check below proves that
    // the second quad is the fill.
    slider.fillColor = Color::Green();
    struct Case {
        float value;
        size_t quads;
        float widthShare;  ///< of the inner width
    };
    // At 0 there is no fill quad at all, and a value of 3 is held to the full width instead of
    // running past the bar.
    for (const Case& c : {Case{0, 1, 0}, Case{0.25f, 2, 0.25f}, Case{1, 2, 1}, Case{3, 2, 1}}) {
        slider.value = c.value;
        Build();
        ASSERT_EQ(batch.quadCount(), c.quads) << c.value;
        // Without a fill there are no vertices from index 4 on, so the reads below would run past
        // the end.
        if (c.quads < 2) continue;
        const SpriteVertex* bg = &batch.vertices()[0];
        const SpriteVertex* fill = &batch.vertices()[4];
        EXPECT_EQ(fill->g, 255);
        // The gap is measured from the quads instead of repeating the slider's constant. The inner
        // width then takes it off both ends, so a quarter value must fill a quarter of what is
        // left.
        const float inset = fill[0].x - bg[0].x;
        EXPECT_GT(inset, 0);
        const float inner = (bg[2].x - bg[0].x) - 2 * inset;
        EXPECT_NEAR(fill[2].x - fill[0].x, inner * c.widthShare, 1e-2f) << c.value;
        EXPECT_EQ(fill->kind, float(SpriteKind::RoundedRectangle));
    }
}

TEST_F(UiQuads, ScreenLinesBecomeOneQuadPerSegment) {
    GameObject& canvas = MakeCanvas(0);
    GameObject& line = scene.CreateObject("Line", &canvas);
    LineRenderer& lr = line.AddComponent<LineRenderer>();
    // Three points make two segments. The first runs level and the second upright.
    lr.positions = {{100, 100, 0}, {200, 100, 0}, {200, 300, 0}};
    lr.widthMultiplier = 8;
    Build();
    ASSERT_EQ(batch.quadCount(), 2u);
    const SpriteVertex* v = batch.vertices().data();
    // Corners 0 and 3 span the line's thickness. The first segment is level, so the x part is 0
    // and the y part is 8; adding the two gives a length just for lines along an axis. The width
    // stays 8 although the canvas scale is one half.
    EXPECT_NEAR(std::abs(v[0].y - v[3].y) + std::abs(v[0].x - v[3].x), 8, 1e-3f);  // across the first segment
}
