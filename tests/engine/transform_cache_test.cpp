// World matrices are kept between calls; every change that moves an object in the world must show
// at once: its own local values, any ancestor's, a new parent, a parent destroyed and replaced.
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace engine;

namespace {

/// The world matrix made from scratch through the parent chain, as nothing is kept.
Mat4 Fresh(const GameObject& o) {
    Mat4 m = o.LocalMatrix();
    for (const GameObject* p = o.parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
    return m;
}

void ExpectSame(const Mat4& a, const Mat4& b, const std::string& what) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], 1e-4f) << what << " [" << i << "]";
}

TEST(TransformCache, EveryChangeThatMovesAnObjectShowsInItsWorldMatrixAtOnce) {
    Scene scene(nullptr, "Test", 1);
    GameObject& root = scene.CreateObject("root");
    GameObject& mid = scene.CreateObject("mid", &root);
    GameObject& leaf = scene.CreateObject("leaf", &mid);
    GameObject& other = scene.CreateObject("other");
    leaf.SetLocalPosition({1, 2, 3});
    mid.SetLocalPosition({0, 1, 0});

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"nothing", [] {}},
        {"its own position", [&] { leaf.SetLocalPosition(leaf.localPosition() + Vec3{2, 0, 0}); }},
        {"its own rotation", [&] { leaf.SetLocalEulerAngles({0, 90, 0}); }},
        {"its own scale", [&] { leaf.SetLocalScale({2, 1, 1}); }},
        {"the parent's position", [&] { mid.SetLocalPosition(mid.localPosition() - Vec3{0, 0, 4}); }},
        {"the grandparent's rotation", [&] { root.SetLocalEulerAngles({0, 0, 30}); }},
        {"the grandparent's scale", [&] { root.SetLocalScale({1, 3, 1}); }},
        {"a new parent, world kept", [&] { leaf.SetParent(&other, true); }},
        {"the new parent moving", [&] { other.SetLocalPosition({5, 0, 0}); }},
        {"no parent, local kept", [&] { leaf.SetParent(nullptr, false); }},
        {"back under the first parent", [&] { leaf.SetParent(&mid, false); }},
    };
    for (const Case& c : cases) {
        c.change();
        ExpectSame(leaf.WorldMatrix(), Fresh(leaf), c.what);
        ExpectSame(leaf.WorldMatrix(), Fresh(leaf), std::string(c.what) + ", asked again");
    }
}

TEST(TransformCache, AParentDestroyedAndAnotherMadeInItsPlaceIsNotMistakenForIt) {
    Scene scene(nullptr, "Test", 1);
    GameObject& child = scene.CreateObject("child");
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

}  // namespace
