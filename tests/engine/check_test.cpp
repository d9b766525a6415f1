// The code's own checks fire in the test trees: a mistake stops at its place instead of running on.
#include "engine/core/check.h"
#include "engine/core/ref.h"

#include <gtest/gtest.h>

#include <memory>

TEST(CheckDeathTest, DereferencingAnEmptyOrDestroyedRefStops) {
    if (!engine::kChecksOn) GTEST_SKIP() << "checks are off in this build (configure with SPELLRACE_ASSERTS=ON)";
    struct Target {
        int value = 1;
    };
    const engine::Ref<Target> empty;
    EXPECT_DEATH_IF_SUPPORTED((void)empty->value, "dereferencing a destroyed or empty Ref");
    engine::Ref<Target> gone;
    {
        const auto owner = std::make_shared<Target>();
        gone = owner;
        EXPECT_EQ(gone->value, 1);
    }
    EXPECT_DEATH_IF_SUPPORTED((void)gone->value, "dereferencing a destroyed or empty Ref");
}
