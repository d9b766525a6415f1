// The scene's random numbers: reproducible from a seed, with the documented range ends.
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using engine::Random;

// Seeds Random generators with fixed numbers, so that each run draws the same values, and compares
// what they give. Whole sequences are compared between equal and neighbouring seeds, while the int
// and float forms of Range are sampled thousands of times against their bounds, with empty and
// one-value ranges checked apart.
TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    Random a(12345), b(12345), c(12346);
    std::vector<uint32_t> sa, sb, sc;
    for (int i = 0; i < 100; ++i) {
        sa.push_back(a.NextU32());
        sb.push_back(b.NextU32());
        sc.push_back(c.NextU32());
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    a.Seed(12345);
    EXPECT_EQ(a.NextU32(), sa[0]) << "reseeding restarts the sequence";
}

TEST(RandomTest, WholeNumbersComeFromAHalfOpenRangeAndCoverIt) {
    struct Case {
        int min, max;
    };
    for (const Case c : {Case{2, 13}, Case{0, 2}, Case{-3, 3}, Case{-2147483647 - 1, 2147483647}}) {
        Random r(7);
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i) {
            const int v = r.Range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
            seen.insert(v);
        }
        // The span is widened first, since that of the last case, 4294967295, overflows an int.
        // Small spans must be covered in full: 2..13 has to yield 11 distinct values.
        if (static_cast<int64_t>(c.max) - c.min <= 20) {
            EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min)) << "every value of " << c.min << ".." << c.max;
        }
    }
}

TEST(RandomTest, AnEmptyWholeRangeGivesItsMinimum) {
    Random r(1);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 3), 5);
}

TEST(RandomTest, FloatsComeFromAClosedRange) {
    Random r(3);
    // Both start beyond the range on the far side, so the first draw replaces them.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.Range(0.5f, 1.5f);
        ASSERT_GE(v, 0.5f);
        ASSERT_LE(v, 1.5f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.51f);
    EXPECT_GT(hi, 1.49f);
    EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f) << "a range of one value";
}
