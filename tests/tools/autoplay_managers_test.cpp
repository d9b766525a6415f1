// A level whose scene holds a second manager of one kind, played to its outcome by the bot.
#include "support/GameTest.h"
#include "support/Managers.h"

#include "game/ai/StackManagerAI.h"
#include "game/core/CharacterManager.h"
#include "game/core/EventManager.h"
#include "game/core/InputManager.h"
#include "game/core/SoundManager.h"
#include "game/level/GameScenes.h"
#include "game/runner/StackManager.h"
#include "tools/autoplay/AutoplayBot.h"

#include <functional>
#include <string>

using game::CharacterManager;
using game::testing::AddGameManager;
using game::testing::GameTest;
using game::testing::kDuplicateError;

namespace {

using AutoplayManagersTest = GameTest;

}  // namespace

// A level whose scene holds a second manager of one kind: the first request of that kind logs the
// rule's error and yields none, the call site skips its work for that frame, and the race goes on to
// its outcome with the first manager serving every later request.
TEST_F(AutoplayManagersTest, ALevelWithTwoManagersOfAKindLogsOnceAndPlaysToItsOutcome) {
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
