// The renderer's matrices against the UI's projection, and the built-in meshes' shape and winding.
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "frontend/render/Meshes.h"
#include "frontend/render/Projection.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using namespace frontend;

namespace {

// Checks the matrices used for drawing against the engine camera's own projection, then the sun's
// view, then the shape and winding of the built-in meshes. For each CameraPose a scene is set up
// with a camera, and the same points go through WorldToScreenPoint and through ViewProjection with
// ClipToScreen; both must land on the same pixel. The mesh test needs no scene: it walks the
// triangles BuildMesh returns and adds up a signed volume.
struct CameraPose {
    Vec3 position, euler;
    float fov;
    int width, height;
};

}  // namespace

TEST(FrontendProjection, DrawnPointsLandWhereTheUiProjectionPutsThem) {
    const CameraPose poses[] = {
        {{0, 8, -5}, {45, 0, 0}, 60, 540, 960},    // the level camera, portrait
        {{-3, 4, 10}, {20, 30, 0}, 50, 960, 540},  // turned, landscape
        {{2, 1, -2}, {-10, -45, 5}, 75, 1080, 1920},
    };
    const Vec3 points[] = {{0, 0, 0}, {0, 0.5f, 8}, {-3, 2, 20}, {1.5f, 0, 3}, {4, 3, 40}};
    for (const CameraPose& pose : poses) {
        Runtime shown({}, 1);
        // Both routes must use one screen size: the camera's side gets it through the runtime, the
        // renderer's side as arguments below.
        shown.SetScreen({pose.width, pose.height});
        Scene scene{&shown, "Test", 1};
        GameObject& o = scene.CreateObject("Camera");
        o.SetLocalPosition(pose.position);
        o.SetLocalEulerAngles(pose.euler);
        Camera& cam = o.AddComponent<Camera>();
        cam.fieldOfView = pose.fov;
        const Mat4 vp = ViewProjection(cam, pose.width, pose.height);
        for (Vec3 p : points) {
            const Vec3 expected = cam.WorldToScreenPoint(p);
            if (expected.z <= cam.nearClip) continue;  // behind the camera: not drawn
            const Vec3 drawn = ClipToScreen(vp, p, pose.width, pose.height);
            EXPECT_NEAR(drawn.x, expected.x, 0.05f) << "fov " << pose.fov;
            EXPECT_NEAR(drawn.y, expected.y, 0.05f) << "fov " << pose.fov;
            // Depth has to agree too, not just the position on screen.
            EXPECT_NEAR(drawn.z, expected.z, 1e-3f) << "fov " << pose.fov;
        }
    }
}

TEST(FrontendProjection, SunViewPutsItsTargetInTheMiddleOfItsDepthRange) {
    const Vec3 eye{10, 30, -20}, target{0, 0, 5};
    const Mat4 vp = OrthoForward(20, 20, 1, 100) * LookAt(eye, target, {0, 1, 0});
    const Vec3 centre = vp.TransformPoint(target);
    EXPECT_NEAR(centre.x, 0, 1e-4f);
    EXPECT_NEAR(centre.y, 0, 1e-4f);
    const float distance = (target - eye).Length();
    // The target is centred in x and y, while its depth follows from the distance: √1625 ≈ 40.31,
    // so (40.31 − 1) / 99 × 2 − 1 ≈ −0.21.
    EXPECT_NEAR(centre.z, (distance - 1) / 99 * 2 - 1, 1e-4f);  // near plane −1, far plane +1
    // Up in the world stays up in the sun's view.
    EXPECT_GT(vp.TransformPoint(target + Vec3{0, 1, 0}).y, centre.y);
}

TEST(FrontendMeshes, EveryShapeFitsTheUnitBoxAndFacesOutward) {
    constexpr float kPi = 3.14159265f;
    struct Case {
        MeshKind kind;
        // Whether the surface encloses a space; the volume checks are skipped for one that does
        // not.
        bool closed;
        float volume;     ///< of the ideal shape; the mesh is a little less
        float tolerance;  ///< share of the volume
    };
    // With a radius of 0.5 the sphere is 4/3 · π · 0.125 = π/6 ≈ 0.524 and the cylinder, 1 tall,
    // is π · 0.25 ≈ 0.785. A volume of 0 means no figure to compare with, so a closed shape is
    // then tested for its sign alone.
    const Case cases[] = {
        {MeshKind::Cube, true, 1, 1e-4f},
        {MeshKind::Sphere, true, kPi / 6, 0.03f},
        {MeshKind::Cylinder, true, kPi / 4, 0.02f},
        // a cylinder 0.5 tall closed by two half ellipsoids 0.25 tall
        {MeshKind::Capsule, true, kPi * 0.125f + 4.0f / 3 * kPi * 0.0625f, 0.03f},
        {MeshKind::Diamond, true, 0, 0},
        {MeshKind::Plane, false, 0, 0},
    };
    for (const Case& c : cases) {
        const MeshData m = BuildMesh(c.kind);
        ASSERT_FALSE(m.indices.empty());
        // The loop below reads indices in threes and would run past the end on an incomplete
        // triangle.
        ASSERT_EQ(m.indices.size() % 3, 0u);
        for (const MeshVertex& v : m.vertices) {
            EXPECT_LE(std::fabs(v.px), 0.5f + 1e-5f);
            EXPECT_LE(std::fabs(v.py), 0.5f + 1e-5f);
            EXPECT_LE(std::fabs(v.pz), 0.5f + 1e-5f);
            EXPECT_NEAR(std::sqrt(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz), 1, 1e-3f);
        }
        float volume = 0;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const MeshVertex& a = m.vertices[m.indices[i]];
            const MeshVertex& b = m.vertices[m.indices[i + 1]];
            const MeshVertex& d = m.vertices[m.indices[i + 2]];
            const Vec3 pa{a.px, a.py, a.pz}, pb{b.px, b.py, b.pz}, pd{d.px, d.py, d.pz};
            // The cross product points to the side the winding faces, and its length is twice the
            // triangle's area.
            const Vec3 face = Vec3::Cross(pb - pa, pd - pa);
            if (face.Length() < 1e-6f) continue;  // a sliver at a pole covers nothing
            // The sum is not normalised, as only the sign of the dot product matters.
            const Vec3 normals = Vec3{a.nx + b.nx + d.nx, a.ny + b.ny + d.ny, a.nz + b.nz + d.nz};
            EXPECT_GT(Vec3::Dot(face, normals), 0) << "kind " << int(c.kind) << " triangle " << i / 3;
            // Signed volume of the tetrahedron between the triangle and the origin. Over a closed
            // mesh these add up to the enclosed volume, positive when the faces wind outward: 1
            // for the unit cube, −1 if each triangle were flipped.
            volume += Vec3::Dot(pa, Vec3::Cross(pb, pd)) / 6;
        }
        if (!c.closed) continue;
        EXPECT_GT(volume, 0) << "kind " << int(c.kind);  // outward winding all round
        if (c.volume > 0) {
            EXPECT_NEAR(volume, c.volume, c.volume * c.tolerance) << "kind " << int(c.kind);
        }
    }
}
