// The autoplay bot on a real level's pad: every list word it spells is accepted, every miss rejected.
#include "support/GameTest.h"

#include "game/core/EventManager.h"
#include "tools/autoplay/AutoplayBot.h"

#include <cmath>
#include <map>
#include <string>

namespace {

class AutoplayLevelTest : public game::testing::GameTest {
protected:
    ~AutoplayLevelTest() override { game::EventManager::SetRaiseObserver({}); }
};

TEST_F(AutoplayLevelTest, TheGameAcceptsItsWordsAndRejectsItsMisses) {
    const game::LevelData level = ContentLevel(1);
    OpenLevel(level);
    // Frame by frame: was a word checked, and was it cheered (accepted)? Play counts until the race is decided.
    std::map<int64_t, bool> verdicts;
    bool decided = false;
    game::EventManager::SetRaiseObserver([&](const char* event, const std::string&) {
        const std::string e = event;
        if (e == "OnLevelEnd" || e == "OnLevelEndAI") decided = true;
        if (decided) return;
        if (e == "OnCheckWord") verdicts.emplace(scene().frame(), false);
        if (e == "OnCheeringText") verdicts[scene().frame()] = true;
    });

    tools::AutoplayBot bot(level.words, {*tools::PaceNamed("quick"), 0.4, false, 5});
    for (int i = 0; i < 60 * 60 && !bot.OutOfWords(); ++i) {
        bot.Tick(runtime());
        Step();
    }
    int judged = 0, misses = 0;
    for (const auto& a : bot.attempts()) {
        // The lift reaches the pad in the first frame at or after its time.
        const auto due = static_cast<int64_t>(std::ceil(a.upAt / kDt - 1e-6));
        const auto it = verdicts.find(due);
        if (it == verdicts.end()) continue;  // lifted after the race was decided
        ++judged;
        misses += a.miss;
        EXPECT_EQ(it->second, !a.miss) << a.word;
    }
    EXPECT_GE(judged, 3);
    EXPECT_GE(misses, 1);
}

}  // namespace
