// A thousand levels in one process through the restart control (two hundred under the sanitizers): the
// bus keeps only the current scene's listeners and the memory in use stays flat.
#include "RunGame.h"

#include "app/Session.h"
#include "game/core/EventManager.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

/// Levels played before memory is taken as warmed up (allocator pools, caches of text and meshes).
constexpr int kWarmLevels = 50;
/// The most the memory in use may grow from the warm level to the last one.
constexpr long kMaxGrowthKiB = 4 * 1024;

#if defined(__SANITIZE_ADDRESS__)
#define SPELLRACE_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SPELLRACE_SOAK_ASAN 1
#endif
#endif

#ifdef SPELLRACE_SOAK_ASAN
// The sanitizers make each level several times slower; fewer levels still show a leak of a few KiB each.
constexpr int kLevels = 200;
#else
constexpr int kLevels = 1000;
#endif

#ifdef SPELLRACE_SOAK_ASAN
extern "C" size_t __sanitizer_get_current_allocated_bytes();

/// Under AddressSanitizer freed blocks wait in a quarantine of a few hundred MiB that counts as resident,
/// so the sanitizer's count of live heap bytes stands in for the resident set.
const char* const kMeasure = "live heap";
long MemoryKiB() { return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024); }
#else
/// This process's resident set, from /proc/self/status; -1 when it cannot be read.
const char* const kMeasure = "resident memory (VmRSS)";
long MemoryKiB() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}
#endif

}  // namespace

TEST(Soak, AThousandLevelsKeepTheBusAndMemoryFlat) {
    e2e::Scratch scratch;
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.games = kLevels;
    options.quiet = true;
    options.seed = 11;
    options.store = scratch.Path("store.json");
    options.analytics = scratch.Path("analytics.jsonl");
    auto opened = app::Session::Open(options);
    ASSERT_TRUE(opened) << opened.why();
    app::Session& session = **opened;

    // Every scene opening after the loader is a level; the bus count of the first one is the baseline.
    int levels = 0;
    size_t baseline = 0;
    std::vector<long> memory;
    std::vector<std::string> leaks;
    auto& runtime = session.runtime();
    runtime.onSceneOpened = [&, wired = runtime.onSceneOpened](const std::string& name) {
        wired(name);
        if (name.rfind("Level", 0) != 0) return;
        const size_t listeners = game::EventManager::TotalListeners();
        if (levels == 0)
            baseline = listeners;
        else if (listeners != baseline)
            leaks.push_back("level " + std::to_string(levels + 1) + " (" + name + "): " + std::to_string(listeners) +
                            " listeners, the first level had " + std::to_string(baseline));
        memory.push_back(MemoryKiB());
        ++levels;
    };

    const int status = session.RunHeadless();
    EXPECT_TRUE(status == app::kExitWon || status == app::kExitLost) << session.Summary();
    EXPECT_EQ(levels, kLevels) << session.Summary();
    EXPECT_GT(baseline, 0u);
    EXPECT_TRUE(leaks.empty()) << leaks.size() << " scenes left listeners behind, first: " << leaks.front();

    ASSERT_GT(memory.size(), static_cast<size_t>(kWarmLevels));
    const long warm = memory[kWarmLevels - 1];
    ASSERT_GT(warm, 0) << kMeasure << " not readable";
    const long growth = memory.back() - warm;
    ::testing::Test::RecordProperty("memory_at_warm_level_kib", static_cast<int>(warm));
    ::testing::Test::RecordProperty("memory_growth_kib", static_cast<int>(growth));
    EXPECT_LT(growth, kMaxGrowthKiB) << kMeasure << " grew from " << warm << " KiB at level " << kWarmLevels << " to "
                                     << memory.back() << " KiB at level " << memory.size();
}
