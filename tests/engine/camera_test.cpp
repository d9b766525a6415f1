// Projecting world points to the screen through the main camera.
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        cameraObject.SetTag("MainCamera");
        cameraObject.SetLocalPosition({0, 2, -10});
    }
    // Members are built in this order, and the references below need the scene first. The
    // constructor body then puts the camera 10 behind the origin at height 2, looking along +z.
    Scene scene{nullptr, "Test", 1};
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    const Screen& screen = scene.screen();
};

}  // namespace

TEST_F(CameraTest, APointStraightAheadIsAtTheScreenCentreAtItsDepth) {
    const Vec3 p = camera.WorldToScreenPoint({0, 2, 5});
    EXPECT_NEAR(p.x, screen.width * 0.5f, 1e-3f);
    EXPECT_NEAR(p.y, screen.height * 0.5f, 1e-3f);
    // z is the distance ahead of the camera: 5 - (-10) = 15.
    EXPECT_NEAR(p.z, 15, 1e-4f);
}

TEST_F(CameraTest, RightIsRightUpIsUpAndFartherIsCloserToTheCentre) {
    const Vec3 right = camera.WorldToScreenPoint({1, 2, 0});
    const Vec3 up = camera.WorldToScreenPoint({0, 3, 0});
    // Twice as deep as the point called right, 20 against 10, so its offset from the centre
    // shrinks though its world x is the same.
    const Vec3 farRight = camera.WorldToScreenPoint({1, 2, 10});
    EXPECT_GT(right.x, screen.width * 0.5f);
    EXPECT_NEAR(right.y, screen.height * 0.5f, 1e-3f);
    EXPECT_GT(up.y, screen.height * 0.5f);
    EXPECT_NEAR(up.x, screen.width * 0.5f, 1e-3f);
    EXPECT_LT(farRight.x, right.x);
    EXPECT_GT(farRight.x, screen.width * 0.5f);
}

TEST_F(CameraTest, ThePointAtTheTopEdgeOfTheViewIsAtTheTopOfTheScreen) {
    // With a vertical field of view of 90 degrees, a point as high above the axis as it is far away
    // sits on the top edge.
    camera.fieldOfView = 90;
    // 10 above the axis at depth 10 is an angle of 45 degrees, half the field of view.
    const Vec3 p = camera.WorldToScreenPoint({0, 2 + 10, 0});
    EXPECT_NEAR(p.y, float(screen.height), 1e-2f);
}

TEST_F(CameraTest, ATurnedCameraLooksAlongItsTurnedAxis) {
    cameraObject.SetLocalPosition({0, 0, 0});
    cameraObject.SetLocalEulerAngles({0, 90, 0});  // now looking along +x
    const Vec3 p = camera.WorldToScreenPoint({5, 0, 0});
    EXPECT_NEAR(p.x, screen.width * 0.5f, 1e-3f);
    EXPECT_NEAR(p.y, screen.height * 0.5f, 1e-3f);
    EXPECT_NEAR(p.z, 5, 1e-4f);
}

TEST_F(CameraTest, TheMainCameraIsTheEnabledOneTaggedMainCamera) {
    GameObject& other = scene.CreateObject("other");
    // This camera is enabled but is given no tag, so it must neither replace the tagged one nor
    // step in once that is disabled.
    other.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(scene), &camera);
    camera.SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), nullptr);
}
