// The AI runner: its word choice, the auto-typer's timing, the obstacle rule and its level end.
#include "ai_track.h"
#include "drawn_bounds.h"

#include "engine/physics/collider.h"
#include "engine/render/avatar_pose.h"

using namespace game;
using game::testing::AILevel;
using game::testing::AITest;
using game::testing::DrawnBlocks;
using game::testing::NoneStandsIn;
using game::testing::PlainTrack;

namespace {

TrackData WithObstacle(float z, int nbrboxes) {
    TrackData t = PlainTrack();
    t.obstacles.push_back({z, nbrboxes});
    return t;
}

engine::GameObject* FirstWithTag(const std::string& tag) {
    const auto found = engine::Runtime::CurrentScene()->FindObjectsWithTag(tag);
    return found.empty() ? nullptr : found.front();
}

}  // namespace

class AIRunnerTest : public AITest {};

// Level 3 pauses 2 to 5 seconds and level 4 pauses 1 to 4. Each of the 60 seeds checks the bounds,
// and the shortest and longest pause over all seeds check the spread.
TEST_F(AIRunnerTest, PauseBeforeAWordDependsOnTheLevel) {
    struct Case {
        int level;
        double lo, hi;
    };
    for (const Case& c : {Case{3, 2.0, 5.0}, Case{4, 1.0, 4.0}}) {
        double shortest = 1e9, longest = 0;
        for (uint64_t seed = 1; seed <= 60; ++seed) {
            // AILevel numbers its level 1 in both cases, so the stored CURRENT_LEVEL is what tells
            // them apart.
            store.SetInt("CURRENT_LEVEL", c.level);
            bus.raises.clear();
            OpenAI(AILevel("CAT", PlainTrack()));
            Step();
            // Seeding after the opening frame and right before the start leaves the AI's own draws
            // as the first ones taken from the seed.
            scene().random().Seed(seed);
            const double start = scene().time();
            EventManager::OnGameStart.Raise();
            ASSERT_TRUE(StepUntil([&] { return bus.Count("OnNewInputAI") > 0; }, 6)) << "level " << c.level;
            // Typing waits another 0.1 s before the first letter, so that is taken off: a raise
            // 3.1 s after the start means a pause of 3.0 s.
            const double pause = bus.Of("OnNewInputAI").front().time - start - 0.1;
            EXPECT_GE(pause, c.lo - 1e-6) << "level " << c.level << " seed " << seed;
            EXPECT_LE(pause, c.hi + kDt + 1e-6) << "level " << c.level << " seed " << seed;
            shortest = std::min(shortest, pause);
            longest = std::max(longest, pause);
        }
        // The draws spread over the whole range, not a narrower or shifted one.
        EXPECT_LT(shortest, c.lo + 0.4) << "level " << c.level;
        EXPECT_GT(longest, c.hi - 0.4) << "level " << c.level;
    }
}

TEST_F(AIRunnerTest, NothingHappensBeforeTheGameStarts) {
    OpenAI(AILevel("CAT", PlainTrack()));
    StepSeconds(8);
    EXPECT_TRUE(bus.raises.empty());
    EXPECT_FLOAT_EQ(runner().Position().z, 0);
    EXPECT_EQ(ai().currentState, CharacterControllerAI::State::IDLE);
}

TEST_F(AIRunnerTest, AFiveLetterWordIsTypedALetterEveryTenthOfASecondThenTheAIMoves) {
    OpenAI(AILevel("STORM", PlainTrack()));
    Step();
    // The same draws as the AI's: the word's index, then the pause (level 1).
    scene().random().Seed(7);
    // A second generator with the same seed repeats the AI's draws if it asks for them in the same
    // order. The index draw is thrown away, but it must be made, or the pause would be computed
    // from the wrong draw.
    engine::Random twin(7);
    (void)twin.Range(0, 1);
    const double pause = twin.Range(2.0f, 5.0f);
    const double start = scene().time();
    EventManager::OnGameStart.Raise();
    // Frame by frame: the AI is idle until the very step of the fifth letter.
    while (bus.Count("OnNewInputAI") < 5 && scene().time() < 7) {
        // The checks come before Step, so they see each frame up to the one before the fifth
        // letter. The step that raises the fifth ends the loop, and the MOVING check below reads
        // the state of that very step.
        EXPECT_EQ(ai().currentState, CharacterControllerAI::State::IDLE);
        EXPECT_FALSE(ai().IsSurfing());
        Step();
    }
    EXPECT_EQ(bus.TypedAI(), "STORM");
    EXPECT_EQ(ai().currentState, CharacterControllerAI::State::MOVING);
    EXPECT_TRUE(ai().IsMoving());
    const auto letters = bus.Of("OnNewInputAI");
    EXPECT_GE(letters.front().time - start, pause + 0.1 - 1e-6) << "the first letter waits its 0.1 s too";
    EXPECT_LE(letters.front().time - start, pause + 0.1 + kDt + 1e-6);
    for (size_t i = 1; i < letters.size(); ++i) EXPECT_NEAR(letters[i].time - letters[i - 1].time, 0.1, 1e-6) << i;
    EXPECT_EQ(stack().boxList.size(), 5u);
    EXPECT_EQ(ai().typedWords, std::vector<std::string>{"STORM"});

    const float z = runner().Position().z;
    Step();
    EXPECT_NEAR(runner().Position().z - z, 3 * kDt, 1e-5);  // speed 3 from the level
}

// A letter of several bytes is one key and one box, as on the player's pad.
TEST_F(AIRunnerTest, EachLetterIsOneKeyWhateverItsBytes) {
    struct Case {
        const char* word;
        std::vector<std::string> keys;
    };
    // In UTF-8, É, Å and Ö take two bytes and € three, so "ÅÖ€" is seven bytes long yet must give
    // three keys and three boxes.
    for (const Case& c : {Case{"TÉ", {"T", "É"}}, Case{"ÅÖ€", {"Å", "Ö", "€"}}, Case{"CAT", {"C", "A", "T"}}}) {
        OpenAI(AILevel(c.word, PlainTrack()));
        Step();
        bus.raises.clear();
        EventManager::OnGameStart.Raise();
        StepSeconds(6);
        std::vector<std::string> keys;
        for (const auto& r : bus.Of("OnNewInputAI")) keys.push_back(r.keyAI);
        EXPECT_EQ(keys, c.keys) << c.word;
        EXPECT_EQ(stack().boxList.size(), c.keys.size()) << c.word;
    }
}

// The stack must be strictly higher than the obstacle: four boxes pass one asking for three and
// keep one, while three boxes stop and wait for the next word. An obstacle asking for none lets a
// single box through and still raises OnBoxDroppedAI once.
TEST_F(AIRunnerTest, AnObstacleTakesItsBoxesFromATallerStackAndStopsALowerOne) {
    struct Case {
        const char* name;
        const char* words;
        int nbrboxes;
        size_t wordsTyped;  ///< a stack as high as the obstacle stops the AI for another word
        size_t boxesLeft;
    };
    // In the first case the words are picked at random, yet either order gives the same result:
    // three or two boxes are both too few, the second word makes five, and the obstacle takes
    // three, leaving two.
    const Case cases[] = {
        {"stack as high as the obstacle", "ABC,DE", 3, 2, 2},
        {"one box more than the obstacle", "ABCD", 3, 1, 1},
        {"obstacle asking for no box", "A", 0, 1, 1},
    };
    constexpr float kObstacleZ = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bus.raises.clear();
        OpenAI(AILevel(c.words, WithObstacle(kObstacleZ, c.nbrboxes)));
        Step();
        // Fetched before the start because passing the obstacle changes its tag to Untagged, after
        // which this search would miss it.
        engine::GameObject* obstacle = FirstWithTag("OBSTACLE");
        ASSERT_NE(obstacle, nullptr);
        EventManager::OnGameStart.Raise();

        if (c.wordsTyped == 2) {
            ASSERT_TRUE(StepUntil([&] { return ai().typedWords.size() == 2; }, 10));
            // Stopped in front of the obstacle while the next word is chosen.
            EXPECT_EQ(ai().currentState, CharacterControllerAI::State::IDLE);
            EXPECT_NEAR(runner().Position().z, kObstacleZ - 0.7f, 0.06f);
            EXPECT_EQ(bus.Count("OnBoxDroppedAI"), 0);
            EXPECT_TRUE(obstacle->CompareTag("OBSTACLE"));
        }
        ASSERT_TRUE(StepUntil([&] { return runner().Position().z > kObstacleZ + 2; }, 15));
        EXPECT_EQ(ai().typedWords.size(), c.wordsTyped);
        EXPECT_EQ(stack().boxList.size(), c.boxesLeft);
        EXPECT_EQ(bus.Count("OnBoxDroppedAI"), 1);
        EXPECT_TRUE(obstacle->CompareTag("Untagged"));
        // The boxes kept are the oldest; the given-up ones stay behind at the obstacle.
        EXPECT_EQ(stack().boxList.front()->backLetterText->text, bus.TypedAI().substr(0, 1));
        for (engine::GameObject* box : scene().FindObjectsWithTag("BOXAI")) {
            // Given-up boxes keep the BOXAI tag, so the search finds both kinds; a negative index
            // marks one that is out of the stack.
            if (stack().IndexOf(box->GetComponent<BoxAI>()) >= 0) continue;
            EXPECT_EQ(box->parent(), nullptr);
            EXPECT_LT(box->Position().z, kObstacleZ);
        }
    }
}

// The AI's paid wall opens for its column as the player's does: the column and the avatar come down
// from 0.25 s to 0.45 s after the drop while still over the wall, letters typed there seat the column
// at once, and neither a box nor the avatar ever stands in what is left of the wall.
TEST_F(AIRunnerTest, APaidWallOpensForTheColumnThatComesDownOverIt) {
    const struct {
        const char* name;
        const char* letters;  ///< typed 0.1 s after the drop
        std::vector<float> settled;
    } cases[] = {
        {"riding straight over", "", {1.5f, 0.5f}},
        {"a word typed over the wall", "GH", {3.5f, 2.5f, 1.5f, 0.5f}},
    };
    constexpr float kObstacleZ = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bus.raises.clear();
        OpenAI(AILevel("ABCDEF", WithObstacle(kObstacleZ, 4)));
        Step();
        const engine::GameObject& wall = *FirstWithTag("OBSTACLE");
        EventManager::OnGameStart.Raise();
        ASSERT_TRUE(StepUntil([&] { return bus.Count("OnBoxDroppedAI") > 0; }, 20));
        const double dropped = scene().time();
        const engine::Aabb solid = wall.GetComponent<engine::BoxCollider>()->WorldBounds();
        EXPECT_EQ(DrawnBlocks(wall).size(), 2u) << "a piece either side of the lane";
        const engine::GameObject& body =
            avatar().gameObject().GetComponentInChildren<engine::MeshRenderer>()->gameObject();  // its stand-in
        const auto bodies = [&] {
            std::vector<const engine::GameObject*> out{&body};
            for (const auto& b : stack().boxList) out.push_back(&b->gameObject());
            return out;
        };
        bool typed = false;
        ASSERT_TRUE(StepUntil(
            [&] {
                EXPECT_TRUE(NoneStandsIn(wall, bodies()));
                const double since = scene().time() - dropped;
                if (!*c.letters) {
                    SCOPED_TRACE(std::to_string(since) + " s after the drop");
                    if (since < 0.25 - kDt * 0.5) {
                        EXPECT_EQ(BoxHeights(), (std::vector<float>{5.5f, 4.5f}));
                        EXPECT_FLOAT_EQ(AvatarHeight(), 6.1f);
                    }
                    if (since > 0.45 + kDt * 0.5) {
                        EXPECT_EQ(BoxHeights(), c.settled);
                        EXPECT_FLOAT_EQ(AvatarHeight(), 2.1f);
                    }
                } else if (!typed && since >= 0.1 - 1e-9) {
                    typed = true;
                    TypeAIWord(c.letters);
                    EXPECT_EQ(BoxHeights(), c.settled) << "at once";
                    EXPECT_FLOAT_EQ(AvatarHeight(), static_cast<float>(c.settled.size()) + 0.1f) << "at once";
                }
                return runner().Position().z > solid.max.z + 3 || ::testing::Test::HasFailure();
            },
            20));
        EXPECT_EQ(typed, *c.letters != 0);
        EXPECT_EQ(BoxHeights(), c.settled);
        EXPECT_FLOAT_EQ(AvatarHeight(), static_cast<float>(c.settled.size()) + 0.1f);
    }
}

// An empty words string still gives a list with one entry, the empty word. It is chosen after the
// usual pause and recorded as typed, but brings no box.
TEST_F(AIRunnerTest, AnEmptyWordTypesNothingAndTheAIMovesAfterThePause) {
    OpenAI(AILevel("", PlainTrack()));
    Step();
    EventManager::OnGameStart.Raise();
    ASSERT_TRUE(StepUntil([&] { return ai().currentState == CharacterControllerAI::State::MOVING; }, 5.2));
    EXPECT_GE(scene().time(), 2.0);
    EXPECT_EQ(bus.Count("OnNewInputAI"), 0);
    EXPECT_EQ(ai().typedWords, std::vector<std::string>{""});
    StepSeconds(1);
    EXPECT_GT(runner().Position().z, 2.5f);
}

// An obstacle no stack of the level can pass makes the AI type every word it can, one after another.
TEST_F(AIRunnerTest, TheAITypesEachWordOnceAndStopsWhenNoneIsLeft) {
    struct Case {
        const char* name;
        std::optional<std::string> words;  ///< none: the level's list is empty
        std::vector<std::string> typed;    ///< in any order
    };
    // Splitting at commas keeps empty entries, and repeated words are typed once, so "AB,,CD,"
    // gives AB, CD and a single empty word. The case without a value stands for a list with no
    // entries, which is not the same as "", a list of one empty word.
    const Case cases[] = {
        {"distinct words", "AB,CD,EF", {"AB", "CD", "EF"}},
        {"a word listed twice", "AB,CD,AB", {"AB", "CD"}},
        {"empty entries", "AB,,CD,", {"AB", "", "CD"}},
        {"an empty list", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bus.raises.clear();
        logs.clear();
        OpenAI(AILevel(c.words.value_or(""), WithObstacle(3, 50)), c.words.has_value());
        Step();
        EventManager::OnGameStart.Raise();
        // Six seconds a word leave room for the longest pause, the letters and the walk to the
        // obstacle; the extra round lets the AI look for a word once more and find none. Three
        // words make 24 s.
        StepSeconds(6.0 * static_cast<double>(c.typed.size() + 1));

        std::vector<std::string> typed = ai().typedWords, expected = c.typed;
        std::sort(typed.begin(), typed.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(typed, expected);
        size_t letters = 0;
        for (const auto& w : c.typed) letters += w.size();
        EXPECT_EQ(bus.Count("OnNewInputAI"), static_cast<int>(letters));
        EXPECT_EQ(CountLogs("AI has no word left to type"), 1);

        // It stays where it is, idle, and says so only once.
        const float z = runner().Position().z;
        StepSeconds(6);
        EXPECT_EQ(ai().currentState, CharacterControllerAI::State::IDLE);
        EXPECT_FLOAT_EQ(runner().Position().z, z);
        EXPECT_EQ(bus.Count("OnNewInputAI"), static_cast<int>(letters));
        EXPECT_EQ(CountLogs("AI has no word left to type"), 1);
    }
}

// Past the finish line a stack that is too low ends the run instead of calling for another word.
// Whether that counts as a finish depends on a bonus tile being under the runner where it stops.
TEST_F(AIRunnerTest, AfterItsFinishLineTheAIFinishesOnABonusTileOrStandsStill) {
    struct Case {
        const char* name;
        std::vector<BonusData> bonus;
        std::vector<ObstacleData> obstacles;
        bool finishes;
    };
    // Four boxes; the finish line at 3; an obstacle at 6 takes one box, the end object stands at 12.
    const Case cases[] = {
        {"too-low stack over a tile", {{4, 2}, {7, 3}}, {{6, 1}, {10, 5}}, true},
        {"too-low stack with no tile below", {{4, 2}}, {{6, 1}, {10, 5}}, false},
        {"end object ahead over a tile", {{4, 2}, {7, 5}}, {{6, 1}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bus.raises.clear();
        TrackData t = PlainTrack();
        t.finish = 3;
        t.levelEnd = {c.obstacles, c.bonus, 12};
        OpenAI(AILevel("ABCD", t));
        Step();
        EventManager::OnGameStart.Raise();
        StepSeconds(12);

        EXPECT_EQ(bus.Count("OnLevelEndAI"), 1);
        EXPECT_TRUE(ai().isLevelEnd);
        EXPECT_EQ(bus.Count("OnLevelFinishAI"), c.finishes ? 1 : 0);
        EXPECT_EQ(ai().isLevelFinish, c.finishes);
        EXPECT_EQ(ai().typedWords.size(), 1u) << "no word is typed after the finish line";
        EXPECT_EQ(stack().boxList.size(), 3u);
        // Four boxes pass the obstacle at 6 and become three. A second obstacle asking for five
        // then stops the runner at 9.3, where the tile at 7 is under it but the tile at 4 is not.
        // With no second obstacle the run goes on to 11.3, in front of the end object.
        const float stopAt = (c.obstacles.size() == 2 ? 10.0f : 12.0f) - 0.7f;
        EXPECT_NEAR(runner().Position().z, stopAt, 0.06f);

        // Whatever happens to it later, it does not move again.
        const float z = runner().Position().z;
        // Gives the runner a speed again, so standing still must come from the ended run and not
        // from a zero _moveSpeed.
        ai()._moveSpeed = 5;
        StepSeconds(2);
        EXPECT_FLOAT_EQ(runner().Position().z, z);
        EXPECT_EQ(bus.Count("OnLevelFinishAI"), c.finishes ? 1 : 0);
    }
}

TEST_F(AIRunnerTest, ThePlayerFinishingFirstStopsTheAIButTheWordBeingTypedStillLands) {
    OpenAI(AILevel("STORM", PlainTrack()));
    Step();
    game().isGameStarted = true;
    EventManager::OnGameStart.Raise();
    ASSERT_TRUE(StepUntil([&] { return bus.Count("OnNewInputAI") == 2; }, 6));

    EventManager::OnLevelEnd.Raise();
    EXPECT_FLOAT_EQ(ai()._moveSpeed, 0);
    EXPECT_FALSE(ai().IsSurfing());
    EXPECT_EQ(anim().TriggerCount(engine::pose::kDefeat), 1);
    EXPECT_FALSE(anim().GetBool(engine::pose::kSurfing));
    EXPECT_TRUE(game().isGameOverAI);

    StepSeconds(2);
    EXPECT_EQ(bus.TypedAI(), "STORM");
    EXPECT_EQ(stack().boxList.size(), 5u);
    EXPECT_FLOAT_EQ(runner().Position().z, 0);
    EXPECT_FALSE(anim().GetBool(engine::pose::kSurfing)) << "the avatar's frame step is over";
}

TEST_F(AIRunnerTest, ThePlayerFinishingFirstStopsAMovingAIAtOnce) {
    OpenAI(AILevel("AB", PlainTrack()));
    Step();
    EventManager::OnGameStart.Raise();
    ASSERT_TRUE(StepUntil([&] { return runner().Position().z > 1; }, 7));
    EventManager::OnLevelEnd.Raise();
    const float z = runner().Position().z;
    StepSeconds(1);
    EXPECT_FLOAT_EQ(runner().Position().z, z);
    // The state is left at MOVING, so the halt comes from the speed, and MOVING alone does not
    // tell that the AI advances.
    EXPECT_EQ(ai().currentState, CharacterControllerAI::State::MOVING);
}

TEST_F(AIRunnerTest, AFallHandsTheRunnerToPhysics) {
    OpenAI(AILevel("AB", PlainTrack()));
    Step();
    EventManager::OnLevelEndFall.Raise();
    EXPECT_EQ(CountLogs("FALL"), 1);
    EXPECT_TRUE(ai().isFalling);
    EXPECT_FALSE(ai().IsSurfing());
    engine::Rigidbody& rb = *runner().GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(rb.useGravity);
    EXPECT_FALSE(rb.isKinematic);
    EXPECT_FALSE(runner().GetComponent<engine::BoxCollider>()->isTrigger());
    const float y = runner().Position().y, z = runner().Position().z;
    StepSeconds(0.5);
    EXPECT_LT(runner().Position().y, y - 1);
    // The game was not started here, so the forward motion cannot come from the run; the fall has
    // to carry the runner ahead by itself.
    EXPECT_GT(runner().Position().z, z + 0.3f);
}
