// The managers' class-wide accessor and the registry of the two runners (a whole level played with
// two managers of a kind is in tests/tools/autoplay_managers_test.cpp, driven by the bot).
#include "support/GameTest.h"
#include "support/Managers.h"

#include "game/core/CharacterManager.h"
#include "game/core/GameManager.h"
#include "game/core/Singleton.h"

#include <string>

using game::Character;
using game::CharacterAI;
using game::CharacterManager;
using game::GameManager;
using game::testing::AddGameManager;
using game::testing::GameTest;
using game::testing::kDuplicateError;

namespace {

/// A manager class of the tests' own, so that its cache starts empty.
struct DuplicateManager : game::Singleton<DuplicateManager> {};

class SingletonTest : public GameTest {
protected:
    // Counts by level and not by text, so any error in the log shows up, whatever its wording.
    [[nodiscard]] int Errors() const {
        int n = 0;
        for (const auto& [level, text] : logs) n += level == engine::LogLevel::Error;
        return n;
    }
};

}  // namespace

TEST_F(SingletonTest, OneManagerIsFoundByTheFirstRequestAndServedFromTheCacheAfterwards) {
    Open(AddGameManager);
    // The count belongs to the class and keeps running from one test to the next, so the test
    // compares against a starting value and not against 1.
    const int searches = GameManager::SearchCount();
    GameManager* first = GameManager::Instance();
    ASSERT_NE(first, nullptr);
    // Frames run between the requests, so the cached manager has to survive them and not just a
    // row of calls in one frame.
    for (int i = 0; i < 5; ++i) {
        Step();
        EXPECT_EQ(GameManager::Instance(), first);
    }
    EXPECT_EQ(GameManager::SearchCount(), searches + 1) << "the scene is searched once";
    EXPECT_EQ(Errors(), 0);
}

TEST_F(SingletonTest, TwoManagersLogTheErrorOnceYieldNoneAndThenTheFirstFound) {
    DuplicateManager* first = nullptr;
    Open([&](engine::Scene& s) {
        // Created before the other one, which makes it the one that the later requests are
        // expected to return.
        first = &s.CreateObject("one").AddComponent<DuplicateManager>();
        s.CreateObject("two").AddComponent<DuplicateManager>();
    });
    // The answer changes between calls: the first request meets two managers, logs the error and
    // returns null, while the second and third return the first manager and log nothing more. Code
    // that asks only once in such a scene gets null.
    EXPECT_EQ(DuplicateManager::Instance(), nullptr);
    EXPECT_EQ(CountLogs(kDuplicateError), 1);
    EXPECT_EQ(logs.back().first, engine::LogLevel::Error);
    EXPECT_EQ(DuplicateManager::Instance(), first);
    EXPECT_EQ(DuplicateManager::Instance(), first);
    EXPECT_EQ(CountLogs(kDuplicateError), 1);
}

TEST_F(SingletonTest, NoManagerYieldsNoneWithoutALogLine) {
    Open([](engine::Scene& s) { s.CreateObject("empty"); });
    EXPECT_EQ(GameManager::Instance(), nullptr);
    // Asked twice because with two managers the second answer differs from the first; with none,
    // both are null and nothing is logged.
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_TRUE(logs.empty());
}

TEST_F(SingletonTest, AfterTheSceneIsReplacedTheNewScenesManagerIsReturned) {
    Open(AddGameManager, "First");
    runtime().AddScene("Second", AddGameManager);
    // A reference that turns false once its component is gone. The raw pointer could not show
    // that, as it would keep its old address.
    engine::Ref<GameManager> old = GameManager::Instance()->SelfRef<GameManager>();
    runtime().LoadScene("Second");
    Step();
    ASSERT_EQ(scene().name(), "Second");
    EXPECT_FALSE(old);
    GameManager* now = GameManager::Instance();
    ASSERT_NE(now, nullptr);
    // Compared with a fresh search of the scene and not with the old address, since a new object
    // may be given the memory of a destroyed one.
    EXPECT_EQ(now, scene().FindFirstActive<GameManager>());
}

TEST_F(SingletonTest, TheRunnersEnterTheRegistryWhenEnabledAndLeaveItWhenDisabled) {
    Character* player = nullptr;
    CharacterAI* ai = nullptr;
    Open([&](engine::Scene& s) {
        s.CreateObject("CharacterManager").AddComponent<CharacterManager>();
        player = &s.CreateObject("Player").AddComponent<Character>();
        ai = &s.CreateObject("PlayerAI").AddComponent<CharacterAI>();
    });
    // The registry stays the same while the loop switches the runners off and on, so one reference
    // serves the whole test.
    CharacterManager& registry = *CharacterManager::Instance();
    EXPECT_EQ(registry.Player(), player);
    EXPECT_EQ(registry.PlayerAI(), ai);

    struct Case {
        const char* name;
        engine::Component* marker;
        bool playerSlot;
    };
    for (const Case& c : {Case{"player", player, true}, Case{"AI", ai, false}}) {
        // Reads the slot anew at each call. The two slots have unrelated pointer types, so the
        // cast gives both branches the type void*. The comparison with the marker is then one of
        // plain addresses, which requires the Component part to lie at the start of both runner
        // classes.
        auto slot = [&] { return c.playerSlot ? static_cast<void*>(registry.Player()) : registry.PlayerAI(); };
        // A runner can go off in two ways, through its object's activity or through its own
        // enabled flag. Both have to empty the slot, and both have to fill it again on the way
        // back.
        c.marker->gameObject().SetActive(false);
        EXPECT_EQ(slot(), nullptr) << c.name << " deactivated";
        c.marker->gameObject().SetActive(true);
        EXPECT_EQ(slot(), c.marker) << c.name << " reactivated";
        c.marker->SetEnabled(false);
        EXPECT_EQ(slot(), nullptr) << c.name << " disabled";
        c.marker->SetEnabled(true);
        EXPECT_EQ(slot(), c.marker) << c.name << " enabled";
    }
}

// Removal does not look at which runner it is given: passing one that was not registered still
// empties the slot. A caller therefore must not remove a runner after another has taken its place,
// or the new one is lost from the registry.
TEST_F(SingletonTest, RemovingAnotherMarkerStillEmptiesTheSlot) {
    Character *player = nullptr, *stranger = nullptr;
    CharacterAI *ai = nullptr, *strangerAI = nullptr;
    Open([&](engine::Scene& s) {
        s.CreateObject("CharacterManager").AddComponent<CharacterManager>();
        player = &s.CreateObject("Player").AddComponent<Character>();
        ai = &s.CreateObject("PlayerAI").AddComponent<CharacterAI>();
        engine::GameObject& spare = s.CreateObject("spare");
        // Has to come before the two AddComponent calls, since a runner added to an active object
        // is enabled and would register.
        spare.SetActive(false);  // never registers itself
        stranger = &spare.AddComponent<Character>();
        strangerAI = &spare.AddComponent<CharacterAI>();
    });
    CharacterManager& registry = *CharacterManager::Instance();
    registry.RemoveCharacter(stranger);
    registry.RemoveCharacterAI(strangerAI);
    EXPECT_EQ(registry.Player(), nullptr);
    EXPECT_EQ(registry.PlayerAI(), nullptr);
    // The player itself stayed enabled all along, so nothing registers it again on its own; the
    // slot is filled by this direct call.
    registry.AddCharacter(player);
    EXPECT_EQ(registry.Player(), player);
}

// The manager is created before the runners, so they may leave after their registry has gone.
// Their leaving must then neither log anything nor touch the next scene's registry.
TEST_F(SingletonTest, UnloadingASceneWhoseRegistryGoesFirstIsQuiet) {
    Open([](engine::Scene& s) {
        s.CreateObject("CharacterManager").AddComponent<CharacterManager>();
        s.CreateObject("Player").AddComponent<Character>();
        s.CreateObject("PlayerAI").AddComponent<CharacterAI>();
    });
    // The next scene brings its own registry, so Instance() has something to return below, and its
    // empty slots show that no runner was carried over.
    runtime().AddScene("Next",
                       [](engine::Scene& s) { s.CreateObject("CharacterManager").AddComponent<CharacterManager>(); });
    runtime().LoadScene("Next");
    Step();
    EXPECT_EQ(CharacterManager::Instance()->Player(), nullptr);
    EXPECT_EQ(CharacterManager::Instance()->PlayerAI(), nullptr);
    EXPECT_TRUE(logs.empty());
}
