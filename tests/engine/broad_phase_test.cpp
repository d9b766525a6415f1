// The physics world's still and moving boxes against a plain all-pairs reference: on a random
// track of still boxes and triggers with moving boxes, stacks and runners, every ray and every
// step's begun contacts must be exactly what checking every collider would give.
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace engine;
using engine::testing::Hooks;

namespace {

/// Every collider in the scene, for the reference.
std::vector<BoxCollider*> AllColliders(const Scene& scene) {
    std::vector<BoxCollider*> out;
    for (const auto& o : scene.objects())
        for (const auto& c : o->components())
            if (auto* b = dynamic_cast<BoxCollider*>(c.get()); b && b->isActiveAndEnabled()) out.push_back(b);
    return out;
}

/// The nearest solid box on the ray, ties to the first enabled; the plain way.
BoxCollider* ReferenceRay(const Scene& scene, Vec3 o, Vec3 d, float reach) {
    BoxCollider* best = nullptr;
    float bestT = 0;
    for (BoxCollider* c : AllColliders(scene)) {
        if (c->isTrigger() || c->gameObject().IsDestroyPending()) continue;
        const Aabb b = c->WorldBounds();
        if (b.Contains(o)) continue;
        // The ray is inside the box between tmin, its last entry over the three axes, and tmax,
        // its first exit. Starting tmin at 0 drops boxes behind the origin. From z 0 along +z, a
        // box from 4.5 to 5.5 gives tmin 4.5 and tmax 5.5.
        float tmin = 0, tmax = std::numeric_limits<float>::max();
        bool miss = false;
        const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
        const float lo[3] = {b.min.x, b.min.y, b.min.z}, hi[3] = {b.max.x, b.max.y, b.max.z};
        for (int a = 0; a < 3 && !miss; ++a) {
            // A ray parallel to this axis never crosses its two faces, so it misses unless the
            // origin lies between them; dividing by so small a number would give useless
            // distances.
            if (std::fabs(ds[a]) < 1e-9f) {
                miss = os[a] < lo[a] || os[a] > hi[a];
                continue;
            }
            float t1 = (lo[a] - os[a]) / ds[a], t2 = (hi[a] - os[a]) / ds[a];
            // Along a negative direction the high face is met first: from z 10 along -z, a box
            // from 4.5 to 5.5 gives t1 5.5 and t2 4.5, swapped so that t1 is the entry.
            if (t1 > t2) std::swap(t1, t2);
            tmin = std::max(tmin, t1);
            tmax = std::min(tmax, t2);
            miss = tmin > tmax;
        }
        if (miss || tmin > reach) continue;
        // Exact ties go to the lower physicsId. Without that test the box met first in the scene's
        // list would win, whatever order the boxes were enabled in.
        if (!best || tmin < bestT || (tmin == bestT && c->physicsId() < best->physicsId())) {
            best = c;
            bestT = tmin;
        }
    }
    return best;
}

/// Pairs of object names that overlap with a trigger among them, the plain way.
std::set<std::pair<std::string, std::string>> ReferenceOverlaps(const Scene& scene) {
    std::set<std::pair<std::string, std::string>> out;
    const auto all = AllColliders(scene);
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            BoxCollider *a = all[i], *b = all[j];
            if (!a->isTrigger() && !b->isTrigger()) continue;
            if (&a->gameObject() == &b->gameObject()) continue;
            if (a->gameObject().IsDestroyPending() || b->gameObject().IsDestroyPending()) continue;
            if (!a->WorldBounds().Overlaps(b->WorldBounds())) continue;
            // minmax puts the two names in order, so a pair is the same whichever side comes
            // first. Names stand for the objects here, so each object in a track needs its own.
            out.insert(std::minmax(a->gameObject().name, b->gameObject().name));
        }
    return out;
}

// A scene whose objects, made through Add, report their contacts into one set. The hooks capture
// this, so a Track must stay where it was built.
struct Track {
    Scene scene{nullptr, "Track", 1};
    std::set<std::pair<std::string, std::string>> touching;  ///< what the contact reports say overlaps
    std::vector<GameObject*> runners;

    GameObject& Add(const std::string& name, Vec3 at, Vec3 size, bool trigger, bool still,
                    GameObject* parent = nullptr) {
        GameObject& o = scene.CreateObject(name, parent);
        o.SetLocalPosition(at);
        // The collider's flags are read when it is enabled, so it is enabled again once they are set.
        BoxCollider& c = o.AddComponent<BoxCollider>();
        c.SetEnabled(false);
        c.SetSize(size);
        c.SetTrigger(trigger);
        c.isStatic = still;
        c.SetEnabled(true);
        o.AddComponent<Hooks>().trigger = [this](Hooks& self, BoxCollider& other) {
            touching.insert(std::minmax(self.gameObject().name, other.gameObject().name));
        };
        return o;
    }
};

TEST(BroadPhase, RaysAndContactsAreThoseOfCheckingEveryCollider) {
    for (const uint64_t seed : {1u, 2u, 3u, 4u}) {
        Random random(seed);
        Track t;
        // Still pieces along 200 units of two lanes, some long, some overlapping each other.
        for (int i = 0; i < 120; ++i) {
            const float x = random.Range(0, 2) == 0 ? -2.0f : 2.0f;
            const bool trigger = random.Range(0, 3) == 0;
            const float length = random.Range(0, 10) == 0 ? random.Range(5.0f, 60.0f) : random.Range(0.2f, 2.0f);
            t.Add("still" + std::to_string(i), {x, random.Range(0.0f, 3.0f), random.Range(-10.0f, 200.0f)},
                  {random.Range(0.3f, 1.5f), random.Range(0.2f, 2.0f), length}, trigger, true);
        }
        // Two runners with a trigger each and a stack of solid boxes under them, and loose boxes.
        for (int r = 0; r < 2; ++r) {
            GameObject& runner = t.Add("runner" + std::to_string(r), {r ? 2.0f : -2.0f, 2, 0}, {1, 1, 1}, true, false);
            t.runners.push_back(&runner);
            // Each box is a child of the runner, so moving the runner moves the stack. With the
            // runner at y 2, box 0 is centred at 1.5, box 1 at 0.5 and box 11 at -9.5.
            for (int k = 0; k < 12; ++k)
                t.Add("box" + std::to_string(r) + "-" + std::to_string(k), {0, -0.5f - float(k), 0}, {1, 1, 1}, false,
                      false, &runner);
        }
        for (int i = 0; i < 40; ++i)
            t.Add("loose" + std::to_string(i),
                  {random.Range(-3.0f, 3.0f), random.Range(0.0f, 2.0f), random.Range(0.0f, 200.0f)}, {1, 1, 1},
                  random.Range(0, 2) == 0, false);

        std::set<std::pair<std::string, std::string>> before;
        size_t contacts = 0;
        for (int frame = 0; frame < 400; ++frame) {
            for (GameObject* runner : t.runners) runner->SetLocalPosition(runner->localPosition() + Vec3{0, 0, 0.5f});
            // Now and then a still piece goes and another comes.
            if (frame % 37 == 0) {
                const auto& objects = t.scene.objects();
                // The still pieces were made first, but once some are gone the index may land on
                // something else. The name test keeps the runners alive, whose pointers are used
                // on every frame.
                GameObject& victim = *objects[size_t(random.Range(0, 120))];
                if (!victim.IsDestroyPending() && victim.name.rfind("still", 0) == 0) t.scene.Destroy(victim);
                t.Add("late" + std::to_string(frame), {2, 0.5f, float(frame) * 0.5f + random.Range(0.0f, 8.0f)},
                      {1, 1, 1}, true, true);
            }
            for (GameObject* runner : t.runners) {
                // 1.5 under the runner is the centre of box 1, so each ray starts inside the stack
                // and must not hit that box. Straight down, the nearest stack box is box 2, whose
                // top is 0.5 away.
                const Vec3 at = runner->Position() + Vec3{0, -1.5f, 0};
                for (const Vec3 d : {Vec3{0, 0, 1}, Vec3{0, -1, 0}, Vec3{1, 0, 0}, Vec3{0, 0, -1}}) {
                    // Cast before Step, so the rays must already reflect this frame's moves, the
                    // piece just destroyed and the one just added.
                    const auto hit = t.scene.physics().Raycast(at, d, 3.0f);
                    BoxCollider* expected = ReferenceRay(t.scene, at, d, 3.0f);
                    ASSERT_EQ(hit ? hit->collider : nullptr, expected) << "seed " << seed << " frame " << frame;
                }
                const auto far = t.scene.physics().Raycast(at, {0, 0, 1}, std::numeric_limits<float>::infinity());
                ASSERT_EQ(far ? far->collider : nullptr,
                          ReferenceRay(t.scene, at, {0, 0, 1}, std::numeric_limits<float>::infinity()));
            }
            // Taken before Step, from the positions the runners have just been moved to; touching
            // is emptied so that it holds this step's reports alone.
            const auto now = ReferenceOverlaps(t.scene);
            t.touching.clear();
            t.scene.Step(1.0 / 60);
            std::set<std::pair<std::string, std::string>> begun;
            // Only overlaps absent from the frame before count as begun: a pair that overlaps on
            // frames 5 to 8 is expected on 5 alone, and again if it parts and meets later. On
            // frame 0 before is empty, so every overlap is new.
            std::set_difference(now.begin(), now.end(), before.begin(), before.end(),
                                std::inserter(begun, begun.end()));
            ASSERT_EQ(t.touching, begun) << "seed " << seed << " frame " << frame;
            contacts += begun.size();
            before = now;
        }
        EXPECT_GT(contacts, 100u) << "seed " << seed << ": the track should make contacts to compare";
    }
}

}  // namespace

namespace {

TEST(BroadPhase, OfTwoBoxesAtTheSameDistanceTheRayHitsTheOneEnabledFirst) {
    struct Case {
        const char* what;
        bool firstStill, secondStill;
    };
    // Still and moving boxes are mixed in both orders so that neither kind can win a tie just by
    // being searched first.
    const Case cases[] = {
        {"both still", true, true}, {"moving then still", false, true}, {"still then moving", true, false}};
    for (const Case& c : cases) {
        Track t;
        // Both boxes have their near face at z 4.5, and Add enables each as it is made, so only
        // the enabling order separates them.
        GameObject& first = t.Add("first", {0, 0, 5}, {1, 1, 1}, false, c.firstStill);
        t.Add("second", {0, 0, 5}, {1, 1, 1}, false, c.secondStill);
        const auto hit = t.scene.physics().Raycast({0, 0, 0}, {0, 0, 1}, 10);
        ASSERT_TRUE(hit) << c.what;
        EXPECT_EQ(&hit->collider->gameObject(), &first) << c.what;
    }
}

}  // namespace
