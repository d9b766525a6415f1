// World matrices and collider bounds are kept between calls; every change that moves an object in
// the world must show at once: its own local values, any ancestor's, a new parent, a parent
// destroyed and replaced, and for a collider its own box and a move while it was disabled.
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

using namespace engine;

namespace {

/// The world matrix made from scratch through the parent chain, as nothing is kept.
Mat4 Fresh(const GameObject& o) {
    Mat4 m = o.LocalMatrix();
    // Each ancestor's matrix goes on the left, so a point passes through the object's own matrix
    // first and the topmost parent's last. With the order turned round, a parent's turn or scale
    // would no longer act on the child's offset.
    for (const GameObject* p = o.parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
    return m;
}

/// One change made to the objects of a test, named for the failure it would show.
struct Case {
    const char* what;
    // Held as std::function because each lambda has a type of its own, and the cases must sit in
    // one array.
    std::function<void()> change;
};

void ExpectSame(const Mat4& a, const Mat4& b, const std::string& what) {
    // Compared with a tolerance, since two ways of multiplying the same chain may round
    // differently. EXPECT rather than ASSERT lets one run list every element that is off.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], 1e-4f) << what << " [" << i << "]";
}

/// A collider's box made from scratch: its centre through the fresh matrix, its size by the scale.
Aabb FreshBounds(const BoxCollider& c) {
    const Mat4 w = Fresh(c.gameObject());
    const Vec3 mid = w.TransformPoint(c.center());
    // The length of each of the first three columns is the scale along that local axis, ancestors'
    // scales included. A turn alone leaves these lengths as they are.
    const Vec3 scale{Vec3{w.At(0, 0), w.At(1, 0), w.At(2, 0)}.Length(),
                     Vec3{w.At(0, 1), w.At(1, 1), w.At(2, 1)}.Length(),
                     Vec3{w.At(0, 2), w.At(1, 2), w.At(2, 2)}.Length()};
    // The half sizes are not turned with the object: at scale 1 a box of size {2, 2, 4} has halves
    // {1, 1, 2} whatever its rotation. Only the centre follows the rotation.
    const Vec3 half{c.size().x * scale.x * 0.5f, c.size().y * scale.y * 0.5f, c.size().z * scale.z * 0.5f};
    return {mid - half, mid + half};
}

TEST(TransformCache, EveryChangeThatMovesAnObjectShowsInItsWorldMatrixAtOnce) {
    Scene scene(nullptr, "Test", 1);
    GameObject& root = scene.CreateObject("root");
    GameObject& mid = scene.CreateObject("mid", &root);
    GameObject& leaf = scene.CreateObject("leaf", &mid);
    GameObject& other = scene.CreateObject("other");
    leaf.SetLocalPosition({1, 2, 3});
    mid.SetLocalPosition({0, 1, 0});

    // The cases run in order on the same objects, and each starts from what the earlier ones left.
    // "Its turn undone, still scaled" needs the turn and the scale set before it, so moving or
    // removing a case changes what later ones test.
    const Case cases[] = {
        {"nothing", [] {}},
        {"its own position",
         [&] {
             leaf.SetLocalPosition(leaf.localPosition() + Vec3{2, 0, 0});
         }},
        {"its own rotation",
         [&] {
             leaf.SetLocalEulerAngles({0, 90, 0});
         }},
        {"its own scale",
         [&] {
             leaf.SetLocalScale({2, 1, 1});
         }},
        {"its turn undone, still scaled",
         [&] {
             leaf.SetLocalEulerAngles({0, 0, 0});
         }},
        {"the parent's position",
         [&] {
             mid.SetLocalPosition(mid.localPosition() - Vec3{0, 0, 4});
         }},
        {"the grandparent's rotation",
         [&] {
             root.SetLocalEulerAngles({0, 0, 30});
         }},
        {"the grandparent's scale",
         [&] {
             root.SetLocalScale({1, 3, 1});
         }},
        {"the grandparent's turn undone",
         [&] {
             root.SetLocalEulerAngles({0, 0, 0});
         }},
        {"a new parent, world kept", [&] { leaf.SetParent(&other, true); }},
        {"the new parent moving",
         [&] {
             other.SetLocalPosition({5, 0, 0});
         }},
        {"no parent, local kept", [&] { leaf.SetParent(nullptr, false); }},
        {"back under the first parent", [&] { leaf.SetParent(&mid, false); }},
    };
    for (const Case& c : cases) {
        c.change();
        ExpectSame(leaf.WorldMatrix(), Fresh(leaf), c.what);
        // The first call after a change may have to make the matrix again; this second one checks
        // what was kept from it.
        ExpectSame(leaf.WorldMatrix(), Fresh(leaf), std::string(c.what) + ", asked again");
    }
}

TEST(TransformCache, AParentDestroyedAndAnotherMadeInItsPlaceIsNotMistakenForIt) {
    Scene scene(nullptr, "Test", 1);
    GameObject& child = scene.CreateObject("child");
    // Many rounds give a new parent the chance to land in the memory of a destroyed one. The x
    // position differs every round, so a matrix kept from the last parent would be off by 1.
    for (int i = 0; i < 50; ++i) {
        GameObject& parent = scene.CreateObject("parent");
        parent.SetLocalPosition({float(i), 0, 0});
        child.SetParent(&parent, false);
        ExpectSame(child.WorldMatrix(), Fresh(child), "parent " + std::to_string(i));
        child.SetParent(nullptr, false);
        scene.Destroy(parent);
        scene.Step(1.0 / 60);
    }
}

TEST(TransformCache, MatricesMadeOnTwoThreadsNeverShareAStamp) {
    // Each thread takes its stamps a block at a time; enough matrices to use up several blocks.
    constexpr int kMoves = 150'000;
    std::vector<uint64_t> stamps[2];
    // Each call has its own scene and writes to its own vector, so the two threads need no lock
    // here.
    const auto run = [&](std::vector<uint64_t>& out) {
        Scene scene(nullptr, "Test", 1);
        GameObject& o = scene.CreateObject("mover");
        for (int i = 0; i < kMoves; ++i) {
            // Every round sets a different position, as floats hold whole numbers of this size
            // exactly. Each move must therefore give a new stamp: a repeat within one thread fails
            // the test too.
            o.SetLocalPosition({float(i), 0, 0});
            out.push_back(o.WorldStamp());
        }
    };
    std::thread other;
    try {
        // std::thread copies its arguments, so std::ref is needed for the thread to fill stamps[1]
        // itself. It starts before the run on this thread so that the two can overlap.
        other = std::thread(run, std::ref(stamps[1]));
    } catch (const std::system_error&) {
        GTEST_SKIP() << "this build starts no threads";  // the web build's page has no worker to give
    }
    run(stamps[0]);
    // stamps[1] may be read only after the join, and a std::thread destroyed while still joinable
    // ends the program.
    other.join();
    std::vector<uint64_t> all = stamps[0];
    all.insert(all.end(), stamps[1].begin(), stamps[1].end());
    std::sort(all.begin(), all.end());
    // Sorting puts equal stamps side by side, so one pass over all 300,000 finds any repeat.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_NE(all.front(), 0u) << "0 stands for no matrix";
}

}  // namespace

TEST(TransformCache, EveryChangeThatMovesAColliderShowsInItsBoundsAtOnce) {
    Scene scene(nullptr, "Test", 1);
    GameObject& root = scene.CreateObject("root");
    GameObject& leaf = scene.CreateObject("leaf", &root);
    GameObject& other = scene.CreateObject("other");
    BoxCollider& box = leaf.AddComponent<BoxCollider>();
    // Off the object's origin, so that scale and rotation move the box's centre as well as its
    // size. With the object at {1, 2, 3} and scaled by 2 along x, the centre lies at {2, 2, 3}.
    box.SetCenter({0.5f, 0, 0});

    const Case cases[] = {
        {"nothing", [] {}},
        {"its object's position",
         [&] {
             leaf.SetLocalPosition({1, 2, 3});
         }},
        {"its object's scale",
         [&] {
             leaf.SetLocalScale({2, 1, 3});
         }},
        {"its object's rotation",
         [&] {
             leaf.SetLocalEulerAngles({0, 90, 0});
         }},
        {"the parent's position",
         [&] {
             root.SetLocalPosition({0, 0, 7});
         }},
        {"the parent's position, read through the matrix first",
         [&] {
             (void)leaf.WorldMatrix();
             root.SetLocalPosition({0, 4, 7});
         }},
        {"the parent's scale, its object's turn undone",
         [&] {
             leaf.SetLocalEulerAngles({0, 0, 0});
             // Both scales now count: {2, 1, 3} under {1, 2, 0.5} gives {2, 2, 1.5}.
             root.SetLocalScale({1, 2, 0.5f});
         }},
        {"the parent turned",
         [&] {
             root.SetLocalEulerAngles({0, 0, 90});
         }},
        {"the parent's turn undone",
         [&] {
             root.SetLocalEulerAngles({0, 0, 0});
         }},
        {"a new parent", [&] { leaf.SetParent(&other, false); }},
        {"the new parent moving",
         [&] {
             other.SetLocalPosition({-3, 0, 0});
         }},
        {"its centre",
         [&] {
             box.SetCenter({0, 1, 0});
         }},
        {"its size",
         [&] {
             // The object still has its scale of {2, 1, 3}, so the half sizes become {2, 1, 6};
             // around the centre at {-2, 3, 3} the box runs from {-4, 2, -3} to {0, 4, 9}.
             box.SetSize({2, 2, 4});
         }},
        {"moved while disabled, then enabled",
         [&] {
             box.SetEnabled(false);
             (void)box.WorldBounds();
             // The bounds were read while disabled, just before this move, so a box kept from that
             // read must not come back once the collider is enabled.
             leaf.SetLocalPosition({9, 0, 0});
             box.SetEnabled(true);
         }},
        {"moved while its object was inactive",
         [&] {
             leaf.SetActive(false);
             leaf.SetLocalPosition({0, 0, -9});
             leaf.SetActive(true);
         }},
    };
    for (const Case& c : cases) {
        (void)box.WorldBounds();  // kept from here on
        c.change();
        // Worked out after the change and apart from WorldBounds, so it can't pick up a kept
        // value.
        const Aabb want = FreshBounds(box);
        for (const char* time : {"", ", asked again"}) {
            const Aabb got = box.WorldBounds();
            for (const auto& [g, w] : {std::pair{got.min, want.min}, std::pair{got.max, want.max}}) {
                EXPECT_NEAR(g.x, w.x, 1e-4f) << c.what << time;
                EXPECT_NEAR(g.y, w.y, 1e-4f) << c.what << time;
                EXPECT_NEAR(g.z, w.z, 1e-4f) << c.what << time;
            }
        }
    }
}
