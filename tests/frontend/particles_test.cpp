// Confetti bursts and trails, worked out from the effect's age.
#include "frontend/render/Particles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace frontend;
using engine::Color;
using engine::Vec3;

namespace {

// Samples confetti bursts and an object's trail at chosen moments and checks where the particles
// are and how far they have faded. Burst asks Confetti for a whole burst at one age, so a test can
// compare moments without stepping through the time between, and MeanHeight reduces a burst to one
// number for telling rising from falling.
std::vector<Particle> Burst(float age, uint32_t seed = 7) {
    std::vector<Particle> out;
    Confetti({0, 2, 10}, Color::White(), age, seed, out);
    return out;
}

float MeanHeight(const std::vector<Particle>& ps) {
    float sum = 0;
    for (const Particle& p : ps) sum += p.position.y;
    // An empty burst has a mean of 0 instead of a division by zero.
    return ps.empty() ? 0 : sum / float(ps.size());
}

}  // namespace

TEST(Confetti, ABurstRisesFromItsOriginThenFallsAndFadesOut) {
    EXPECT_TRUE(Burst(-0.1f).empty());
    // The lifetime excludes its end: at exactly kConfettiSeconds nothing is left, while age 0
    // below already has every piece.
    EXPECT_TRUE(Burst(kConfettiSeconds).empty());
    const auto start = Burst(0);
    ASSERT_EQ(start.size(), size_t(kConfettiPieces));
    for (const Particle& p : start) EXPECT_NEAR((p.position - Vec3{0, 2, 10}).Length(), 0, 0.3f);
    const float early = MeanHeight(Burst(0.4f)), late = MeanHeight(Burst(2.8f));
    EXPECT_GT(early, 3);     // thrown up
    EXPECT_LT(late, early);  // coming down
    const auto end = Burst(kConfettiSeconds - 0.05f);
    EXPECT_TRUE(std::all_of(end.begin(), end.end(), [](const Particle& p) { return p.color.a < 0.15f; }));
}

TEST(Confetti, EachBurstIsItsOwnButRepeatsExactly) {
    const auto a = Burst(1, 1), again = Burst(1, 1), b = Burst(1, 2);
    ASSERT_EQ(a.size(), b.size());
    size_t same = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, again[i].position);
        // The comparison adds 1 for each piece in the same place in both bursts. A few may
        // coincide, but fewer than one in ten.
        same += a[i].position == b[i].position;
    }
    EXPECT_LT(same, a.size() / 10);
}

TEST(Trail, SparklesStreamBehindTheObjectAndFadeWithDistance) {
    std::vector<Particle> ps;
    Trail({0, 1, 20}, Color::White(), 3.3f, ps);
    ASSERT_EQ(ps.size(), size_t(kTrailSparkles));
    for (const Particle& p : ps) {
        EXPECT_LT(p.position.z, 20);  // behind: the runners move along +z
        EXPECT_GT(p.position.z, 16);
        const float behind = 20 - p.position.z;
        // The upper limit falls in a straight line: 1 at 0.3 behind, 0.5 at 1.6 and 0 at 2.9.
        EXPECT_LE(p.color.a, 1.0f - (behind - 0.3f) / 2.6f + 1e-3f);  // further back is fainter
    }
}
