// Ray casts, trigger contacts and falling bodies over world-space boxes.
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace engine;
using engine::testing::Hooks;

namespace {

constexpr double kDt = 1.0 / 60;

class PhysicsTest : public ::testing::Test {
protected:
    /// A unit box at `at` whose contacts are written to `contacts` as "self<-other".
    GameObject& Box(const std::string& name, Vec3 at, bool trigger = false) {
        GameObject& o = scene.CreateObject(name);
        o.SetLocalPosition(at);
        o.AddComponent<BoxCollider>().SetTrigger(trigger);
        Listen(o);
        return o;
    }
    /// Writes the object's contacts to `contacts`.
    Hooks& Listen(GameObject& o) {
        Hooks& h = o.AddComponent<Hooks>();
        h.trigger = [this](Hooks& self, BoxCollider& other) {
            contacts.push_back(self.gameObject().name + "<-" + other.gameObject().name);
        };
        return h;
    }
    /// A unit box that will never move (its still flag is read when the collider is enabled).
    GameObject& Still(const std::string& name, Vec3 at, bool trigger) {
        GameObject& o = scene.CreateObject(name);
        o.SetLocalPosition(at);
        o.SetActive(false);
        BoxCollider& c = o.AddComponent<BoxCollider>();
        c.SetTrigger(trigger);
        c.isStatic = true;
        o.SetActive(true);
        return o;
    }
    std::optional<RaycastHit> Ray(Vec3 from, float maxDistance) {
        return scene.physics().Raycast(from, {0, 0, 1}, maxDistance);
    }
    void Steps(int n) {
        for (int f = 0; f < n; ++f) scene.Step(kDt);
    }

    Scene scene{nullptr, "Test", 1};
    std::vector<std::string> contacts;
};

}  // namespace

TEST_F(PhysicsTest, RayFindsTheNearestSolidColliderInReach) {
    Box("own", {0, 0.5f, 0});         // contains the ray's origin
    Box("gate", {0, 0.5f, 2}, true);  // a trigger in the way
    Box("near", {0, 0.5f, 4});
    Box("far", {0, 0.5f, 6});
    struct Case {
        Vec3 from;
        float maxDistance;
        const char* hit;  // none: nullptr
        float distance;
    };
    const Case cases[] = {
        {{0, 0.5f, 0}, 10, "near", 3.5f},    // skips its own box and the trigger
        {{0, 0.5f, 0}, 3.5f, "near", 3.5f},  // exactly at the reach
        {{0, 0.5f, 0}, 3.4f, nullptr, 0},    // short of it
        {{0, 0.5f, 4.9f}, 10, "far", 0.6f},  // from inside "near": the next one
        {{0, 1.0f, 0}, 10, "near", 3.5f},    // along the boxes' top faces
        {{0, 2.0f, 0}, 10, nullptr, 0},      // over every box
        {{0, 0.5f, 7}, 10, nullptr, 0},      // past every box
    };
    for (const Case& c : cases) {
        const auto hit = Ray(c.from, c.maxDistance);
        const std::string where = "from z " + std::to_string(c.from.z) + " y " + std::to_string(c.from.y) + " reach " +
                                  std::to_string(c.maxDistance);
        if (!c.hit) {
            EXPECT_FALSE(hit) << where << " hit " << hit->collider->gameObject().name;
            continue;
        }
        ASSERT_TRUE(hit) << where;
        EXPECT_EQ(hit->collider->gameObject().name, c.hit) << where;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << where;
        EXPECT_NEAR(hit->point.z, c.from.z + c.distance, 1e-4f) << where;
    }
}

TEST_F(PhysicsTest, RayIgnoresDisabledCollidersAndObjectsMarkedForDestruction) {
    GameObject& near = Box("near", {0, 0.5f, 2});
    GameObject& mid = Box("mid", {0, 0.5f, 4});
    Box("far", {0, 0.5f, 6});
    near.GetComponent<BoxCollider>()->SetEnabled(false);
    scene.Destroy(mid);
    const auto hit = Ray({0, 0.5f, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name, "far");
}

TEST_F(PhysicsTest, ATriggerContactBeginsOnceForBothObjectsUntilTheyPartThenAgain) {
    Box("gate", {0, 0, 0}, true);
    GameObject& runner = Box("runner", {0, 0, -3});
    auto stepAt = [&](float z) {
        runner.SetLocalPosition({0, 0, z});
        scene.Step(kDt);
    };
    stepAt(-3);
    EXPECT_TRUE(contacts.empty());
    stepAt(-0.5f);  // overlapping
    EXPECT_EQ(contacts, (std::vector<std::string>{"gate<-runner", "runner<-gate"}));
    stepAt(-0.2f);
    stepAt(0.4f);
    EXPECT_EQ(contacts.size(), 2u) << "still the same contact";
    stepAt(1.0f);  // touching faces do not overlap: parted
    stepAt(0.9f);
    EXPECT_EQ(contacts, (std::vector<std::string>{"gate<-runner", "runner<-gate", "gate<-runner", "runner<-gate"}));
}

TEST_F(PhysicsTest, AMovingBoxMeetsEachStillTriggerOnTheStepItReachesIt) {
    // The still boxes a moving box may touch are looked up around it and kept while it stays near
    // where it was looked up. At any speed, every contact must begin on the step the boxes first
    // overlap: a lone pickup, two close together, and a crowd too large to keep.
    struct Pad {
        std::string name;
        float x, z;
    };
    std::vector<Pad> pads = {{"lone", 0, 3}, {"near", 0.3f, 5.2f}, {"nearer", -0.3f, 6}};
    for (int i = 0; i < 9; ++i)
        pads.push_back({"crowd" + std::to_string(i), 0.1f * float(i - 4), 9 + 0.05f * float(i)});
    constexpr float kStart = -2, kEnd = 13;
    const float speeds[] = {0.05f, 0.4f, 0.9f, 2.5f};  // units a step
    for (size_t lane = 0; lane < std::size(speeds); ++lane) {
        const float x = 10.0f * float(lane), speed = speeds[lane];
        SCOPED_TRACE("speed " + std::to_string(speed));
        for (const Pad& p : pads) Still(p.name, {x + p.x, 0, p.z}, true);
        GameObject& mover = Box("mover", {x, 0, kStart});
        contacts.clear();
        std::vector<std::string> expected, seen;
        std::vector<bool> overlapped(pads.size(), false);
        for (int step = 0; kStart + speed * float(step) <= kEnd; ++step) {
            const float z = kStart + speed * float(step);
            mover.SetLocalPosition({x, 0, z});
            scene.Step(kDt);
            for (size_t k = 0; k < pads.size(); ++k) {
                const bool now = std::fabs(pads[k].x) < 1 && std::fabs(pads[k].z - z) < 1;  // unit boxes
                if (now && !overlapped[k]) expected.push_back(std::to_string(step) + " mover<-" + pads[k].name);
                overlapped[k] = now;
            }
            for (const std::string& c : contacts) seen.push_back(std::to_string(step) + " " + c);
            contacts.clear();
        }
        std::sort(expected.begin(), expected.end());
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, expected);
        scene.Destroy(mover);
    }
}

TEST_F(PhysicsTest, TwoSolidBoxesMakeNoContact) {
    Box("a", {0, 0, 0});
    Box("b", {0, 0, 0.5f});
    scene.Step(kDt);
    EXPECT_TRUE(contacts.empty());
}

TEST_F(PhysicsTest, TwoTriggersMakeAContact) {
    Box("a", {0, 0, 0}, true);
    Box("b", {0, 0, 0.5f}, true);
    scene.Step(kDt);
    EXPECT_EQ(contacts, (std::vector<std::string>{"a<-b", "b<-a"}));
}

TEST_F(PhysicsTest, AnObjectMarkedForDestructionGetsNoContacts) {
    Box("gate", {0, 0, 0}, true);
    GameObject& doomed = Box("doomed", {0, 0, 0.5f});
    scene.Destroy(doomed);
    scene.Step(kDt);
    EXPECT_TRUE(contacts.empty());
}

TEST_F(PhysicsTest, AContactHandlerThatDestroysTheOtherSparesItTheSecondReport) {
    GameObject& gate = Box("gate", {0, 0, 0}, true);
    Box("pickup", {0, 0, 0.5f});
    gate.GetComponent<Hooks>()->trigger = [this](Hooks& self, BoxCollider& other) {
        contacts.push_back(self.gameObject().name + "<-" + other.gameObject().name);
        self.scene().Destroy(other.gameObject());
    };
    scene.Step(kDt);
    EXPECT_EQ(contacts, std::vector<std::string>{"gate<-pickup"});
}

TEST_F(PhysicsTest, AContactBeginsAgainAfterTheColliderIsReenabled) {
    Box("gate", {0, 0, 0}, true);
    GameObject& runner = Box("runner", {0, 0, 0.5f});
    scene.Step(kDt);
    runner.SetActive(false);
    scene.Step(kDt);
    runner.SetActive(true);
    scene.Step(kDt);
    EXPECT_EQ(contacts, (std::vector<std::string>{"gate<-runner", "runner<-gate", "gate<-runner", "runner<-gate"}));
}

TEST_F(PhysicsTest, ABodyFallsUnderGravityAndAnImpulseChangesItsVelocityByImpulseOverMass) {
    // The same fall for a body with one collider, with two, and with none.
    for (int colliders = 0; colliders <= 2; ++colliders) {
        Scene s{nullptr, "Fall", 1};
        GameObject& o = s.CreateObject("runner");
        o.SetLocalPosition({0, 10, 0});
        for (int i = 0; i < colliders; ++i) o.AddComponent<BoxCollider>().SetTrigger(i == 1);
        Rigidbody& body = o.AddComponent<Rigidbody>();
        body.isKinematic = false;
        body.useGravity = true;
        body.mass = 2;
        body.AddImpulse({0, 0, 4});  // 2 units per second forward
        EXPECT_EQ(body.velocity, (Vec3{0, 0, 2}));
        for (int f = 0; f < 60; ++f) s.Step(kDt);
        // Semi-implicit Euler over 60 steps: y = 10 - g dt² (1 + 2 + ... + 60).
        const float fallen = PhysicsWorld::kGravity * float(kDt * kDt) * (60 * 61 / 2);
        EXPECT_NEAR(o.Position().y, 10 - fallen, 1e-3f) << colliders << " colliders";
        EXPECT_NEAR(o.Position().z, 2, 1e-3f) << colliders << " colliders";
        EXPECT_NEAR(body.velocity.y, -PhysicsWorld::kGravity, 1e-3f) << colliders << " colliders";
    }
}

TEST_F(PhysicsTest, KinematicAndDisabledBodiesStayPut) {
    GameObject& kinematic = scene.CreateObject("kinematic");
    kinematic.AddComponent<BoxCollider>();
    kinematic.AddComponent<Rigidbody>().useGravity = true;
    GameObject& disabled = scene.CreateObject("disabled");
    disabled.AddComponent<BoxCollider>();
    Rigidbody& body = disabled.AddComponent<Rigidbody>();
    body.isKinematic = false;
    body.useGravity = true;
    body.SetEnabled(false);
    for (int f = 0; f < 30; ++f) scene.Step(kDt);
    EXPECT_EQ(kinematic.Position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(disabled.Position(), (Vec3{0, 0, 0}));
}

TEST_F(PhysicsTest, ABoxAtRestStillMeetsWhatChangesAroundIt) {
    // A moving box found clear of every still box is not checked against them again until it moves,
    // changes its trigger flag or the still boxes change; each of those must still bring a contact.
    auto still = [this](const std::string& name, Vec3 at, bool trigger) { Still(name, at, trigger); };
    GameObject& runner = Box("runner", {0, 0, -5});
    still("pad", {0, 0, 10}, true);
    still("wall", {0, 0, 20}, false);
    for (int f = 0; f < 3; ++f) scene.Step(kDt);
    ASSERT_TRUE(contacts.empty());

    still("gate", {0, 0, -4.5f}, true);  // comes to where the runner stands
    scene.Step(kDt);
    EXPECT_EQ(contacts, (std::vector<std::string>{"runner<-gate"})) << "a still trigger that came";

    contacts.clear();
    runner.SetLocalPosition({0, 0, 10.5f});  // moves onto the pad
    scene.Step(kDt);
    EXPECT_EQ(contacts, (std::vector<std::string>{"runner<-pad"})) << "moved onto a still trigger";

    contacts.clear();
    runner.SetLocalPosition({0, 0, 20.5f});  // beside the wall: solids make no contact...
    scene.Step(kDt);
    scene.Step(kDt);
    EXPECT_TRUE(contacts.empty());
    runner.GetComponent<BoxCollider>()->SetTrigger(true);  // ...until one of them is a trigger
    scene.Step(kDt);
    EXPECT_EQ(contacts, (std::vector<std::string>{"runner<-wall"})) << "turned into a trigger at rest";
}

TEST_F(PhysicsTest, ABoxLeftLyingIsFoundLikeAMovingOneAndMovesAgainWithAnyChange) {
    // A moving box that stays put for a while (one the runners left on the track) is kept with
    // the still boxes by its place; rays and moving triggers must find it as before, and every
    // change must take it back to the moving boxes.
    struct Case {
        const char* what;
        std::function<void(GameObject& crate)> change;
        float rayFrom;                           ///< a ray along +z from here, reach 5...
        std::optional<float> hitAt;              ///< ...meets the crate's near face here, or nothing
        std::vector<std::string> contactsAfter;  ///< what begins in the step after the change
    };
    const Case cases[] = {
        {"left alone", [](GameObject&) {}, 7, 9.5f, {}},
        {"moved on",
         [](GameObject& c) {
             c.SetLocalPosition({0, 0, 12});
         },
         7,
         11.5f,
         {}},
        {"put under a parent that then moves",
         [this](GameObject& c) {
             GameObject& holder = scene.CreateObject("holder");
             c.SetParent(&holder, true);
             Steps(40);
             holder.SetLocalPosition({0, 0, -3});
         },
         5,
         6.5f,
         {}},
        {"its box grown",
         [](GameObject& c) {
             c.GetComponent<BoxCollider>()->SetSize({1, 1, 3});
         },
         7,
         8.5f,
         {}},
        {"turned into a trigger in a wall",
         [](GameObject& c) { c.GetComponent<BoxCollider>()->SetTrigger(true); },
         7,
         std::nullopt,
         {"crate<-wall"}},
        {"met by a still trigger that came",
         [this](GameObject&) {
             Still("pad", {0, 0, 10.5f}, true);
         },
         7,
         9.5f,
         {"crate<-pad"}},
        {"met by a moving trigger",
         [this](GameObject&) {
             GameObject& runner = Box("runner", {0, 0, 2}, true);
             Steps(1);
             runner.SetLocalPosition({0, 0, 10.5f});
         },
         7,
         9.5f,
         {"runner<-wall", "crate<-runner", "runner<-crate"}},
        {"disabled", [](GameObject& c) { c.GetComponent<BoxCollider>()->SetEnabled(false); }, 7, std::nullopt, {}},
        {"marked for destruction", [this](GameObject& c) { scene.Destroy(c); }, 7, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene.DestroyAll();
        contacts.clear();
        Still("wall", {0.8f, 0, 10}, false);  // into the crate's side: solids make no contact
        GameObject& crate = Box("crate", {0, 0, 10});
        Steps(40);
        ASSERT_TRUE(contacts.empty());
        c.change(crate);
        const auto hit = Ray({0, 0, c.rayFrom}, 5);
        ASSERT_EQ(hit.has_value(), c.hitAt.has_value()) << "ray from " << c.rayFrom << " at once";
        if (hit) {
            EXPECT_NEAR(hit->point.z, *c.hitAt, 1e-4f);
        }
        contacts.clear();
        Steps(1);
        EXPECT_EQ(contacts, c.contactsAfter);
        const auto later = Ray({0, 0, c.rayFrom}, 5);
        EXPECT_EQ(later.has_value(), c.hitAt.has_value()) << "ray a step later";
    }
}

// Overlapping still triggers (a cluster of diamonds): their pairs begin at the step after the later
// of the two came and are not kept, so boxes that come and go between two steps must begin exactly
// their own pairs.
TEST_F(PhysicsTest, StillTriggersThatComeAndGoBetweenStepsBeginExactlyTheirOwnPairs) {
    const auto still = [this](const std::string& name, float z) -> GameObject& {
        GameObject& o = Still(name, {0, 0, z}, true);
        Listen(o);
        return o;
    };
    still("a", 0);
    GameObject& b = still("b", 0.3f);
    GameObject& c = still("c", 0.6f);
    scene.Step(kDt);
    EXPECT_EQ(contacts, (std::vector<std::string>{"a<-b", "b<-a", "a<-c", "c<-a", "b<-c", "c<-b"}));

    contacts.clear();
    b.SetActive(false);
    still("d", 0.4f);
    scene.Step(kDt);
    EXPECT_EQ(contacts, (std::vector<std::string>{"a<-d", "d<-a", "c<-d", "d<-c"})) << "b is gone, d came";

    contacts.clear();
    scene.Destroy(c);
    scene.Step(kDt);
    scene.Step(kDt);
    EXPECT_TRUE(contacts.empty());

    b.SetActive(true);
    scene.Step(kDt);
    EXPECT_EQ(contacts, (std::vector<std::string>{"a<-b", "b<-a", "d<-b", "b<-d"})) << "b's pairs begin again";
}

// A pile of still triggers and a moving box in it: every pair begins once, in the order of the
// boxes' ids whether the pair is of still boxes or has the moving one, and a box that a handler
// destroys gets no more contacts in that step.
TEST_F(PhysicsTest, APileBeginsEachPairOnceInIdOrderAmongTheMovingBoxsPairs) {
    const auto still = [this](const std::string& name, float z) -> Hooks& {
        return Listen(Still(name, {0, 0, z}, true));
    };
    still("a", 0);
    GameObject& runner = Box("runner", {0, 0, 0.2f});  // its id between a's and b's
    Hooks& b = still("b", 0.4f);
    GameObject& c = still("c", 0.6f).gameObject();
    scene.Step(kDt);
    EXPECT_EQ(contacts, (std::vector<std::string>{"a<-runner", "runner<-a", "a<-b", "b<-a", "a<-c", "c<-a", "runner<-b",
                                                  "b<-runner", "runner<-c", "c<-runner", "b<-c", "c<-b"}));

    contacts.clear();
    runner.SetLocalPosition({0, 0, 0.3f});  // moves within the pile
    Steps(3);
    EXPECT_TRUE(contacts.empty()) << "every pair still overlaps";

    // The runner leaves and comes back as another box comes: the runner's pairs begin again, with
    // the new box's. b destroys c on meeting the new box, before c's pair with it would begin.
    runner.SetLocalPosition({0, 0, 5});
    scene.Step(kDt);
    runner.SetLocalPosition({0, 0, 0.2f});
    b.trigger = [this, &c](Hooks& self, BoxCollider& other) {
        contacts.push_back("b<-" + other.gameObject().name);
        if (other.gameObject().name == "late") self.scene().Destroy(c);
    };
    still("late", 0.5f);
    scene.Step(kDt);
    EXPECT_EQ(contacts, (std::vector<std::string>{"a<-runner", "runner<-a", "a<-late", "late<-a", "runner<-b",
                                                  "b<-runner", "runner<-c", "c<-runner", "runner<-late", "late<-runner",
                                                  "b<-late", "late<-b"}));
}
