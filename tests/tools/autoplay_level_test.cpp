// The autoplay bot on a real level's pad: every list word it spells is accepted, every miss rejected.
#include "support/GameTest.h"

#include "engine/scene/object.h"
#include "game/core/CharacterManager.h"
#include "game/core/EventManager.h"
#include "game/input/PlayerController.h"
#include "game/runner/StackManager.h"
#include "game/track/Obstacle.h"
#include "tools/autoplay/AutoplayBot.h"

#include <algorithm>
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

    // Word after word, not only when the track asks: this is about the verdicts.
    tools::AutoplayBot bot(level.words, {*tools::PaceNamed("quick"), 0.4, false, 5, false});
    for (int i = 0; i < 60 * 60 && !bot.OutOfWords(); ++i) {
        bot.Tick(runtime(), levelScene());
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

TEST_F(AutoplayLevelTest, WatchingTheTrackItSpellsOnlyWhenTheStackIsTooLowForWhatComesNext) {
    const game::LevelData level = ContentLevel(5);
    OpenLevel(level);
    tools::AutoplayBot bot(level.words, {*tools::PaceNamed("quick"), 0, false, 3});
    size_t seen = 0;
    int checked = 0;
    for (int i = 0; i < 60 * 60 && !bot.OutOfWords(); ++i) {
        bot.Tick(runtime(), levelScene());
        if (bot.attempts().size() > seen) {
            // A word is begun now: what does the track ahead of the runner look like?
            seen = bot.attempts().size();
            const auto stack = static_cast<int>(game::StackManager::Instance()->boxList.size());
            const float z = game::CharacterManager::Instance()->Player()->gameObject().Position().z;
            int next = -1;
            float nearest = 1e9f;
            for (engine::GameObject* o : scene().FindObjectsWithTag("OBSTACLE"))
                if (const float d = o->Position().z - z;
                    d >= 0 && d < nearest && std::fabs(o->Position().x - level.player.x) < 1) {
                    nearest = d;
                    next = o->GetComponent<game::Obstacle>()->nbrboxes;
                }
            EXPECT_TRUE(stack == 0 || stack <= next)
                << "word " << seen << ": stack " << stack << ", next obstacle " << next;
            ++checked;
        }
        if (game::EventManager::OnLevelEnd.ListenerCount() && Dots().empty()) break;
        Step();
    }
    EXPECT_GE(checked, 3);
}

// The eager pace is a first-time player: the next word starts as soon as the pad is free again and
// the average pace's thinking time is over, however tall the stack already is.
TEST_F(AutoplayLevelTest, EagerItSpellsTheNextWordAsSoonAsThePadIsFree) {
    const game::LevelData level = ContentLevel(5);
    OpenLevel(level);
    const tools::AutoplayPace pace = *tools::PaceNamed("eager");
    const tools::AutoplayPace average = *tools::PaceNamed("average");
    EXPECT_EQ(pace.thinkSeconds, average.thinkSeconds);
    EXPECT_EQ(pace.secondsPerLetter, average.secondsPerLetter);
    tools::AutoplayBot bot(level.words, {pace, 0, false, 3});
    int tallest = 0;
    for (int i = 0; i < 60 * 60 && !bot.OutOfWords() && bot.attempts().size() < 6; ++i) {
        bot.Tick(runtime(), levelScene());
        tallest = std::max(tallest, static_cast<int>(game::StackManager::Instance()->boxList.size()));
        Step();
    }
    const auto& words = bot.attempts();
    ASSERT_GE(words.size(), 4u);
    for (size_t i = 1; i < words.size(); ++i) {
        const double letters = static_cast<double>(words[i - 1].word.size());
        const double padFree = words[i - 1].upAt + game::PlayerController::kFeedbackSeconds +
                               game::PlayerController::kKeyIntervalSeconds * letters;
        const double waited = words[i].downAt - padFree;
        EXPECT_GE(waited, pace.thinkSeconds - kDt) << words[i].word;
        EXPECT_LE(waited, pace.thinkSeconds + 0.15)
            << words[i].word << ": a glance at the pad and the thinking, no more";
    }
    int highest = 0;
    for (const game::ObstacleData& o : level.player.obstacles) highest = std::max(highest, o.nbrboxes);
    EXPECT_GT(tallest, highest) << "it builds past what any wall asks";
}

// The first-timer is a new player's pace: every word drawn in 0.6 to 1 s, whatever its length; the
// next one 0.7 to 1 s after the lift, or, when the pad is still busy then, as soon as it is free
// again; now and then a miss; never waiting for the track.
TEST_F(AutoplayLevelTest, TheFirstTimerDrawsWordAfterWordAtANewPlayersPace) {
    const game::LevelData level = ContentLevel(12);
    OpenLevel(level);
    const tools::AutoplayPace pace = *tools::PaceNamed("first-timer");
    tools::AutoplayBot bot(level.words, {pace, -1, false, 3});  // -1: the pace's own misses
    for (int i = 0; i < 60 * 60 && bot.attempts().size() < 25; ++i) {
        bot.Tick(runtime(), levelScene());
        Step();
    }
    const auto& words = bot.attempts();
    ASSERT_GE(words.size(), 20u);
    int misses = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        SCOPED_TRACE(words[i].word);
        misses += words[i].miss;
        EXPECT_GE(words[i].upAt - words[i].downAt, 0.6 - 1e-9);
        EXPECT_LE(words[i].upAt - words[i].downAt, 1.0 + 1e-9);
        if (i == 0) continue;
        const auto& last = words[i - 1];
        const double letters = static_cast<double>(last.word.size());
        const double padFree = last.upAt + game::PlayerController::kFeedbackSeconds +
                               game::PlayerController::kKeyIntervalSeconds * letters;
        const double waited = words[i].downAt - last.upAt;
        EXPECT_GE(waited, 0.7 - kDt);
        EXPECT_GE(words[i].downAt, padFree) << "never on the busy pad";
        EXPECT_LE(waited, std::max(1.0, padFree + 0.15 - last.upAt) + kDt) << "the thinking and the pad, no more";
    }
    EXPECT_GT(misses, 0);
    EXPECT_LT(misses, static_cast<int>(words.size()) / 3) << "now and then";
}

}  // namespace
