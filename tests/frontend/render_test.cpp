// Frames drawn by the renderer in an offscreen GL ES context and read back: the 3D view, the screen
// UI and the text land where the engine's projections and layout say they are.
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "frontend/platform/Platform.h"
#include "frontend/render/Renderer.h"
#include "frontend/text/TextAtlas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace engine;
using namespace frontend;

namespace {

constexpr int kWidth = 270, kHeight = 480;

struct Pixel {
    int r, g, b;
};

class RenderedFrame : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform = MakeSdlPlatform();
        std::string error, fontError;
        if (!platform->OpenWindow("test", kWidth, kHeight, error)) GTEST_SKIP() << "no GL ES 3 context: " << error;
        renderer = std::make_unique<Renderer>();
        ASSERT_TRUE(renderer->Load(FindFontFile(""), error, fontError)) << error;
        fontLoaded = fontError.empty();
        platform->DrawableSize(width, height);
        runtime.SetScreen({width, height});
    }
    void TearDown() override {
        renderer.reset();  // GL objects go while the context lives
        platform.reset();
    }
    void Draw() {
        renderer->Draw(&scene, width, height);
        renderer->ReadPixels(width, height, pixels);
    }
    Pixel At(float x, float y) const {
        const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    GameObject& MakeCanvas() {
        GameObject& c = scene.CreateObject("Canvas");
        c.AddComponent<RectTransform>();
        c.AddComponent<Canvas>();
        return c;
    }
    GameObject& MakeRect(GameObject& parent, Vec2 size, Vec2 at) {
        GameObject& o = scene.CreateObject("Rect", &parent);
        o.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, at);
        return o;
    }

    Runtime runtime{{}, 1};  ///< the screen the scene is shown on
    Scene scene{&runtime, "Test", 1};
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Renderer> renderer;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    bool fontLoaded = false;
};

}  // namespace

TEST_F(RenderedFrame, AMeshIsDrawnWhereTheCameraProjectsIt) {
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.SetLocalPosition({0, 8, -5});
    cam.SetLocalEulerAngles({45, 0, 0});
    Camera& camera = cam.AddComponent<Camera>();
    struct Case {
        Vec3 at;
        Color color;
    };
    const Case cubes[] = {{{-2, 0.5f, 4}, {1, 0.1f, 0.1f, 1}}, {{2, 0.5f, 10}, {0.1f, 0.9f, 0.1f, 1}}};
    for (const Case& c : cubes) {
        GameObject& o = scene.CreateObject("Cube");
        o.SetLocalPosition(c.at);
        o.AddComponent<MeshRenderer>().materials = {std::make_shared<Material>(Material{"m", c.color})};
    }
    Draw();
    const Vec3 red = camera.WorldToScreenPoint(cubes[0].at);
    const Vec3 green = camera.WorldToScreenPoint(cubes[1].at);
    ASSERT_LT(red.y, green.y);  // the nearer cube is lower on screen
    const Pixel r = At(red.x, red.y), g = At(green.x, green.y);
    EXPECT_GT(r.r, 2 * r.g) << "red cube at " << red.x << ", " << red.y;
    EXPECT_GT(g.g, 2 * g.r) << "green cube at " << green.x << ", " << green.y;
    // Between and above them: only sky.
    const Pixel sky = At(width * 0.5f, height - 2.0f);
    EXPECT_GT(sky.b, sky.r);
}

TEST_F(RenderedFrame, UiShapesAndTextAreDrawnInsideTheirRectangles) {
    GameObject& canvas = MakeCanvas();
    // A red panel in the upper half with a white caption in its middle.
    GameObject& panel = MakeRect(canvas, {900, 500}, {0, 400});
    panel.AddComponent<Image>().color = {0.9f, 0.2f, 0.1f, 1};
    GameObject& caption = MakeRect(panel, {800, 160}, {0, 0});
    Text& text = caption.AddComponent<Text>();
    text.text = "LEVEL 1";
    text.fontSize = 120;
    Draw();
    Vec3 p[4], t[4];
    panel.GetComponent<RectTransform>()->GetWorldCorners(p);
    caption.GetComponent<RectTransform>()->GetWorldCorners(t);
    EXPECT_GT(At(p[0].x + 4, p[0].y + 4).r, 200);
    EXPECT_LT(At(p[0].x + 4, p[0].y - 4).r, 100);  // just below the panel: the empty frame
    EXPECT_LT(At(p[2].x - 4, p[2].y + 4).r, 100);  // just above it
    if (!fontLoaded) GTEST_SKIP() << "no font";
    int inside = 0, outside = 0;
    for (int y = int(p[0].y) + 1; y < int(p[2].y) - 1; ++y)
        for (int x = int(p[0].x) + 1; x < int(p[2].x) - 1; ++x) {
            const Pixel px = At(float(x), float(y));
            if (px.r < 200 || px.g < 200) continue;  // white letters only
            const bool inCaption = x >= t[0].x && x <= t[2].x && y >= t[0].y && y <= t[2].y;
            (inCaption ? inside : outside)++;
        }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
}

TEST_F(RenderedFrame, RoundShapesAreDrawnAlikeOnTheirLeftAndRightEdges) {
    // Edges that fall on pixel centres: the rasteriser draws the left one and never the right one,
    // so a shape whose smooth edge ended with its quad lost its right rim.
    GameObject& canvas = MakeCanvas();
    const float scale = canvas.GetComponent<Canvas>()->scaleFactor();
    const float sizePx = 29, apartPx = 80;  // around the screen's middle, the edges sit on pixel centres
    const ImageShape shapes[] = {ImageShape::Circle, ImageShape::RoundedRectangle, ImageShape::Diamond};
    std::vector<GameObject*> dots;
    for (int i = 0; i < 3; ++i) {
        GameObject& dot = MakeRect(canvas, {sizePx / scale, sizePx / scale}, {(i - 1) * apartPx / scale, 0});
        dot.AddComponent<Image>().shape = shapes[i];
        dots.push_back(&dot);
    }
    Draw();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Vec3 corners[4];
        dots[i]->GetComponent<RectTransform>()->GetWorldCorners(corners);
        const float cy = (corners[0].y + corners[2].y) * 0.5f;
        const int left = int(std::floor(corners[0].x)), right = int(std::floor(corners[2].x));
        ASSERT_NEAR(corners[0].x - float(left), 0.5f, 0.01f) << "the test needs an edge on a pixel centre";
        for (int k = 0; k < 3; ++k) {
            const Pixel l = At(float(left + k), cy), r = At(float(right - k), cy);
            EXPECT_NEAR(l.r, r.r, 12) << "column " << k << " from each edge";
            EXPECT_NEAR(l.b, r.b, 12) << "column " << k << " from each edge";
        }
    }
}

// The warm-up draws with every program before the first frame; the frame must not show it: the
// first frame of a renderer that warmed up is the first frame of one that did not, drawn in a context
// no warm-up has touched.
TEST_F(RenderedFrame, AWarmedUpRendererDrawsTheSameFirstFrame) {
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.SetLocalPosition({0, 6, -6});
    cam.SetLocalEulerAngles({40, 0, 0});
    cam.AddComponent<Camera>();
    GameObject& ground = scene.CreateObject("Ground");
    ground.SetLocalScale({40, 1, 400});
    ground.AddComponent<MeshRenderer>().mesh = MeshKind::Plane;
    GameObject& cube = scene.CreateObject("Cube");
    cube.SetLocalPosition({0, 1, 2});
    cube.AddComponent<MeshRenderer>();
    GameObject& glass = scene.CreateObject("Glass");
    glass.SetLocalPosition({-1, 1, 0});
    glass.AddComponent<MeshRenderer>().materials = {
        std::make_shared<Material>(Material{"glass", {0.2f, 0.9f, 0.9f, 0.5f}})};
    GameObject& caption = MakeRect(MakeCanvas(), {800, 160}, {0, 300});
    caption.AddComponent<Text>().text = "WARM 42";

    std::string error, fontError;
    renderer.reset();
    platform = MakeSdlPlatform();
    ASSERT_TRUE(platform->OpenWindow("test", kWidth, kHeight, error)) << error;
    std::vector<uint8_t> cold;
    {
        Renderer first;
        ASSERT_TRUE(first.LoadShaders(error) && first.LoadAssets(FindFontFile(""), error, fontError)) << error;
        first.Draw(&scene, width, height);
        first.ReadPixels(width, height, cold);
    }
    renderer = std::make_unique<Renderer>();
    ASSERT_TRUE(renderer->Load(FindFontFile(""), error, fontError)) << error;
    Draw();
    EXPECT_TRUE(pixels == cold);
}

TEST_F(RenderedFrame, ACubeShadowsTheGroundOnTheFirstFrameAndOnTheFirstFrameAfterACut) {
    // The sun's map a frame shades with is drawn by the frame before; a frame that has none from
    // there, or whose camera jumped away from where it was made, must draw its own.
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.SetLocalEulerAngles({60, 0, 0});
    Camera& camera = cam.AddComponent<Camera>();
    GameObject& ground = scene.CreateObject("Ground");
    ground.SetLocalScale({40, 1, 400});
    ground.AddComponent<MeshRenderer>().mesh = MeshKind::Plane;
    GameObject& cube = scene.CreateObject("Cube");
    cube.AddComponent<MeshRenderer>();
    // The sun stands at (-0.4, 1, -0.55): a cube 2 units up throws its shadow 0.8 right and 1.1 on.
    const Vec3 kCubeToShadow{0.8f, -2, 1.1f};
    for (const float z : {-100.0f, 60.0f}) {
        SCOPED_TRACE(z);
        cam.SetLocalPosition({0, 7, z - 4});
        cube.SetLocalPosition({0, 2, z});
        Draw();
        const Vec3 shadow = camera.WorldToScreenPoint(cube.localPosition() + kCubeToShadow);
        const Vec3 open = camera.WorldToScreenPoint({-3, 0, z + 1.1f});  // the same ground in the sun
        const Pixel dark = At(shadow.x, shadow.y), lit = At(open.x, open.y);
        EXPECT_LT(dark.r + dark.g + dark.b, (lit.r + lit.g + lit.b) * 9 / 10)
            << "shadow " << dark.r << "," << dark.g << "," << dark.b << " sunlit " << lit.r << "," << lit.g << ","
            << lit.b;
    }
}
