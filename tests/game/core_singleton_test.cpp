// The managers' class-wide accessor, a level played with two managers of a kind, and the registry of
// the two runners.
#include "support/GameTest.h"

#include "engine/audio/audio.h"
#include "game/ai/StackManagerAI.h"
#include "game/core/CharacterManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/Singleton.h"
#include "game/core/SoundManager.h"
#include "game/core/InputManager.h"
#include "game/runner/StackManager.h"
#include "tools/autoplay/AutoplayBot.h"

#include <functional>
#include <string>

using game::Character;
using game::CharacterAI;
using game::CharacterManager;
using game::GameManager;
using game::testing::GameTest;

namespace {

/// A manager class of the tests' own, so that its cache starts empty.
struct DuplicateManager : game::Singleton<DuplicateManager> {};

const std::string kDuplicateError =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the Init "
    "scene and destroying all instances";

void AddGameManager(engine::Scene& s) {
    engine::GameObject& o = s.CreateObject("GameManager");
    o.AddComponent<GameManager>();
    o.AddComponent<engine::AudioSource>();
}

class SingletonTest : public GameTest {
protected:
    [[nodiscard]] int Errors() const {
        int n = 0;
        for (const auto& [level, text] : logs) n += level == engine::LogLevel::Error;
        return n;
    }
};

}  // namespace

TEST_F(SingletonTest, OneManagerIsFoundByTheFirstRequestAndServedFromTheCacheAfterwards) {
    Open(AddGameManager);
    const int searches = GameManager::SearchCount();
    GameManager* first = GameManager::Instance();
    ASSERT_NE(first, nullptr);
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
        first = &s.CreateObject("one").AddComponent<DuplicateManager>();
        s.CreateObject("two").AddComponent<DuplicateManager>();
    });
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
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_TRUE(logs.empty());
}

TEST_F(SingletonTest, AfterTheSceneIsReplacedTheNewScenesManagerIsReturned) {
    Open(AddGameManager, "First");
    runtime().AddScene("Second", AddGameManager);
    engine::Ref<GameManager> old = GameManager::Instance()->SelfRef<GameManager>();
    runtime().LoadScene("Second");
    Step();
    ASSERT_EQ(scene().name(), "Second");
    EXPECT_FALSE(old);
    GameManager* now = GameManager::Instance();
    ASSERT_NE(now, nullptr);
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
    CharacterManager& registry = *CharacterManager::Instance();
    EXPECT_EQ(registry.Player(), player);
    EXPECT_EQ(registry.PlayerAI(), ai);

    struct Case {
        const char* name;
        engine::Component* marker;
        bool playerSlot;
    };
    for (const Case& c : {Case{"player", player, true}, Case{"AI", ai, false}}) {
        auto slot = [&] { return c.playerSlot ? static_cast<void*>(registry.Player()) : registry.PlayerAI(); };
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

TEST_F(SingletonTest, RemovingAnotherMarkerStillEmptiesTheSlot) {
    Character *player = nullptr, *stranger = nullptr;
    CharacterAI *ai = nullptr, *strangerAI = nullptr;
    Open([&](engine::Scene& s) {
        s.CreateObject("CharacterManager").AddComponent<CharacterManager>();
        player = &s.CreateObject("Player").AddComponent<Character>();
        ai = &s.CreateObject("PlayerAI").AddComponent<CharacterAI>();
        engine::GameObject& spare = s.CreateObject("spare");
        spare.SetActive(false);  // never registers itself
        stranger = &spare.AddComponent<Character>();
        strangerAI = &spare.AddComponent<CharacterAI>();
    });
    CharacterManager& registry = *CharacterManager::Instance();
    registry.RemoveCharacter(stranger);
    registry.RemoveCharacterAI(strangerAI);
    EXPECT_EQ(registry.Player(), nullptr);
    EXPECT_EQ(registry.PlayerAI(), nullptr);
    registry.AddCharacter(player);
    EXPECT_EQ(registry.Player(), player);
}

TEST_F(SingletonTest, UnloadingASceneWhoseRegistryGoesFirstIsQuiet) {
    Open([](engine::Scene& s) {
        s.CreateObject("CharacterManager").AddComponent<CharacterManager>();
        s.CreateObject("Player").AddComponent<Character>();
        s.CreateObject("PlayerAI").AddComponent<CharacterAI>();
    });
    runtime().AddScene("Next", [](engine::Scene& s) { s.CreateObject("CharacterManager").AddComponent<CharacterManager>(); });
    runtime().LoadScene("Next");
    Step();
    EXPECT_EQ(CharacterManager::Instance()->Player(), nullptr);
    EXPECT_EQ(CharacterManager::Instance()->PlayerAI(), nullptr);
    EXPECT_TRUE(logs.empty());
}

// A level whose scene holds a second manager of one kind: the first request of that kind logs the
// rule's error and yields none, the call site skips its work for that frame, and the race goes on to
// its outcome with the first manager serving every later request.
TEST_F(SingletonTest, ALevelWithTwoManagersOfAKindLogsOnceAndPlaysToItsOutcome) {
    struct Case {
        const char* kind;
        std::function<void(engine::Scene&)> addSecond;  ///< adds the second manager, set up as the first
        bool beforeLevel = false;  ///< added before the level's objects (whose copies ask for it as they are made)
    };
    const Case cases[] = {
        {"GameManager", [](engine::Scene& s) { AddGameManager(s); }},
        {"CharacterManager", [](engine::Scene& s) { s.CreateObject("second").AddComponent<CharacterManager>(); }, true},
        {"InputManager", [](engine::Scene& s) { s.CreateObject("second").AddComponent<game::InputManager>(); }},
        {"SoundManager", [](engine::Scene& s) { s.CreateObject("second").AddComponent<game::SoundManager>(); }},
        {"StackManager",
         [](engine::Scene& s) {
             s.CreateObject("second").AddComponent<game::StackManager>().boxTemplate =
                 s.ComponentsOfClass<game::StackManager>().front()->boxTemplate;
         }},
        {"StackManagerAI",
         [](engine::Scene& s) {
             s.CreateObject("second").AddComponent<game::StackManagerAI>().boxTemplate =
                 s.ComponentsOfClass<game::StackManagerAI>().front()->boxTemplate;
         }},
    };
    const game::LevelData level = ContentLevel(1);
    for (const Case& c : cases) {
        logs.clear();
        Open([&](engine::Scene& s) {
            if (c.beforeLevel) c.addSecond(s);
            SetLevelScene(game::BuildLevelScene(s, level));
            if (!c.beforeLevel) c.addSecond(s);
        });
        bool decided = false;
        game::EventManager::SetRaiseObserver([&](const char* event, const std::string&) {
            const std::string e = event;
            decided = decided || e == "OnLevelSuccess" || e == "OnLevelFail";
        });
        tools::AutoplayBot bot(level.words, {*tools::PaceNamed("quick"), 0, false, 1});
        const int64_t start = scene().frame();
        for (int i = 0; i < 90 * 60 && !decided; ++i) {
            bot.Tick(runtime(), levelScene());
            Step();
        }
        game::EventManager::SetRaiseObserver({});
        EXPECT_EQ(CountLogs(kDuplicateError), 1) << c.kind;
        EXPECT_GT(scene().frame(), start) << c.kind;
        EXPECT_TRUE(decided) << c.kind << ": the race never came to its outcome";
    }
}

