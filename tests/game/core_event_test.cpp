// The event bus: raise order, changes made during a raise, duplicates, and listeners across scenes.
#include "support/GameTest.h"

#include "game/ai/CharacterControllerAI.h"
#include "game/core/EventManager.h"
#include "game/core/LevelChoice.h"
#include "game/core/Subscriptions.h"
#include "game/runner/CharacterController.h"
#include "game/runner/LevelEndManager.h"

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

using game::EventManager;
using game::GameEvent;
using game::testing::GameTest;

namespace {

/// Notes each call in a shared list; forgets its registrations when it goes.
struct Receiver {
    // Keeps a pointer to the caller's list, not a copy of it, so the list must outlive the
    // receiver.
    Receiver(std::string n, std::vector<std::string>& c) : name(std::move(n)), calls(&c) {}
    // A registration holds the address of this very object. A copy would carry the same `on` list
    // without being registered itself.
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;

    std::string name;
    std::vector<std::string>* calls;
    // Gets one entry for each Listen, duplicates included. A registration made directly through
    // the event is not noted here.
    std::vector<GameEvent*> on;
    // Runs after the name is noted, so calls set off from inside it appear later in the list than
    // this receiver's own entry.
    std::function<void()> also;

    void Handle() {
        calls->push_back(name);
        if (also) also();
    }
    void Listen(GameEvent& e) {
        e.Register<&Receiver::Handle>(this);
        on.push_back(&e);
    }
    // Drops all of this receiver's entries on the event at once, but leaves `on` untouched. The
    // destructor may therefore forget the same event again, which is harmless because removing an
    // absent listener changes nothing.
    void Forget(GameEvent& e) { e.Remove<&Receiver::Handle>(this); }
    ~Receiver() {
        for (GameEvent* e : on) Forget(*e);
    }
};

/// A component that listens to OnLevelEndFall while enabled, as the fall handlers do.
struct FallListener : engine::Component {
    int calls = 0;
    void Fall() { ++calls; }
    game::Subscriptions subscriptions{this, game::Listens<game::On<EventManager::OnLevelEndFall, &FallListener::Fall>>};
};

/// Counts the calls of every FallListener, alive or gone (a destroyed one must not be called).
std::vector<std::string> fallCalls;
struct NamedFallListener : engine::Component {
    std::string name;
    explicit NamedFallListener(std::string n) : name(std::move(n)) {}
    // Writes to a list outside the component, so the result can still be read after the scene that
    // owned the component has been replaced.
    void Fall() { fallCalls.push_back(name); }
    game::Subscriptions subscriptions{this,
                                      game::Listens<game::On<EventManager::OnLevelEndFall, &NamedFallListener::Fall>>};
};

/// Raises `event` with a value-initialised payload.
template <class... Args>
void RaiseBlank(game::BusEvent<Args...>& event) {
    // Builds one empty value for each payload type. For an event without a payload the pack is
    // empty and this is a plain Raise().
    event.Raise(Args{}...);
}

class EventBusTest : public GameTest {
protected:
    // Must stay declared before the receivers: they take its address when they are built, and
    // members are destroyed in reverse order, so the list goes last.
    std::vector<std::string> calls;
    Receiver a{"a", calls}, b{"b", calls}, c{"c", calls};
};

}  // namespace

TEST_F(EventBusTest, EveryEventRaisesUnderItsOwnNameEvenWithNoListener) {
    std::vector<std::string> raised, expected;
    EventManager::SetRaiseObserver([&](const char* event, const std::string&) { raised.emplace_back(event); });
    EventManager::ForEach([&](auto& event) {
        EXPECT_EQ(event.ListenerCount(), 0u) << event.name() << " has listeners left over from elsewhere";
        RaiseBlank(event);
        expected.emplace_back(event.name());
    });
    EventManager::SetRaiseObserver({});
    EXPECT_EQ(raised, expected);
    EXPECT_EQ(std::set<std::string>(expected.begin(), expected.end()).size(), expected.size())
        << "two events share a name";
}

TEST_F(EventBusTest, ListenersAreCalledInRegistrationOrderAndADuplicateTwice) {
    b.Listen(EventManager::OnMovePlayer);
    a.Listen(EventManager::OnMovePlayer);
    b.Listen(EventManager::OnMovePlayer);
    EventManager::OnMovePlayer.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a", "b"}));
    // CountOf counts the entries for one handler on one object, so a's entry between the two of b
    // does not add to it.
    EXPECT_EQ(EventManager::OnMovePlayer.CountOf<&Receiver::Handle>(&b), 2);

    calls.clear();
    b.Forget(EventManager::OnMovePlayer);  // drops both entries
    EventManager::OnMovePlayer.Raise();
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
}

TEST_F(EventBusTest, RemovingAListenerThatIsNotRegisteredLeavesTheListAsItWas) {
    a.Listen(EventManager::OnStopPlayer);
    b.Listen(EventManager::OnStopPlayer);
    c.Forget(EventManager::OnStopPlayer);
    c.Forget(EventManager::OnMovePlayer);  // on an event a and b are not on either
    EventManager::OnStopPlayer.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventBusTest, AListenerRegisteredDuringARaiseIsFirstCalledByTheNextRaise) {
    // The guard adds c during the first raise only. Without it each further raise would add
    // another entry for c.
    a.also = [this] {
        if (c.on.empty()) c.Listen(EventManager::OnNewInputKey);
    };
    a.Listen(EventManager::OnNewInputKey);
    b.Listen(EventManager::OnNewInputKey);
    EventManager::OnNewInputKey.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EventManager::OnNewInputKey.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "b", "c"}));
}

TEST_F(EventBusTest, AListenerRemovedDuringARaiseIsStillCalledByThatRaise) {
    // a runs first and takes c off before its turn, yet c is still called. A listener removed
    // during a raise must therefore stay alive until that raise has ended. In the second raise
    // this finds nothing left to remove.
    a.also = [this] { c.Forget(EventManager::OnDeleteKey); };
    a.Listen(EventManager::OnDeleteKey);
    b.Listen(EventManager::OnDeleteKey);
    c.Listen(EventManager::OnDeleteKey);
    EventManager::OnDeleteKey.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    EventManager::OnDeleteKey.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "a", "b"}));
}

TEST_F(EventBusTest, ARaiseInsideARaiseWalksTheListAsItsOwnRaiseBeganAndBothKeepTheirs) {
    // a raises the same event again once; during that inner raise b removes c and adds itself twice.
    GameEvent& e = EventManager::OnCheckWord;
    // `inner` stops a from raising without end. `changed` limits b to one change of the list,
    // since b is called in both the inner and the outer raise.
    bool inner = false, changed = false;
    a.also = [&] {
        if (inner) return;
        inner = true;
        e.Raise();
    };
    b.also = [&] {
        if (changed) return;
        changed = true;
        c.Forget(e);
        // Registers directly, so b.on does not record this second entry. The entry from Listen
        // below is enough, as one Forget in the destructor removes both.
        e.Register<&Receiver::Handle>(&b);
    };
    a.Listen(e);
    b.Listen(e);
    c.Listen(e);
    e.Raise();
    // Outer: a, [inner: a b c], b, c — both raises walk a, b, c; the changes show in the next raise.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "b", "c", "b", "c"}));
    calls.clear();
    // Both flags are still set, so nothing is nested or changed this time. The list is now a, b,
    // b: c is gone and b stands in it twice.
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));
}

TEST_F(EventBusTest, PayloadEventsHandTheirValueToEveryListener) {
    struct Collector {
        std::vector<engine::Vec3> seen;
        void Collect(engine::Vec3 p) { seen.push_back(p); }
    } x, y;
    EventManager::OnCollectDiamond.Register<&Collector::Collect>(&x);
    EventManager::OnCollectDiamond.Register<&Collector::Collect>(&y);
    EventManager::OnCollectDiamond.Raise({1, 2, 3});
    // The collectors are locals with no destructor that unregisters them. Without these two calls
    // the event would keep pointers to objects that no longer exist.
    EventManager::OnCollectDiamond.Remove<&Collector::Collect>(&x);
    EventManager::OnCollectDiamond.Remove<&Collector::Collect>(&y);
    // The parentheses round the vector keep its commas from being read as separators between the
    // macro's arguments.
    EXPECT_EQ(x.seen, std::vector<engine::Vec3>{(engine::Vec3{1, 2, 3})});
    EXPECT_EQ(y.seen, x.seen);
}

// Switches the listener off and on in two ways, first through the component and then through its
// object. If either way registered again without having removed the old entry, the count would be
// 2 or more.
TEST_F(EventBusTest, AComponentEnabledDisabledAndEnabledAgainIsRegisteredOnce) {
    FallListener* listener = nullptr;
    Open([&](engine::Scene& s) { listener = &s.CreateObject("faller").AddComponent<FallListener>(); });
    listener->SetEnabled(false);
    listener->SetEnabled(true);
    listener->gameObject().SetActive(false);
    listener->gameObject().SetActive(true);
    EXPECT_EQ(EventManager::OnLevelEndFall.CountOf<&FallListener::Fall>(listener), 1);
    EventManager::OnLevelEndFall.Raise();
    EXPECT_EQ(listener->calls, 1);
}

TEST_F(EventBusTest, AfterASceneIsReplacedNoHandlerOfTheOldSceneIsCalled) {
    // The list is global and keeps what earlier runs in the same process wrote.
    fallCalls.clear();
    Open([](engine::Scene& s) {
        s.CreateObject("old 1").AddComponent<NamedFallListener>("old 1");
        s.CreateObject("old 2").AddComponent<NamedFallListener>("old 2");
    });
    // Only makes the scene known. The old listeners are still in place for the first raise, which
    // adds "old 1" and "old 2"; after the load and a frame, the second raise adds just "new".
    runtime().AddScene("Next", [](engine::Scene& s) { s.CreateObject("new").AddComponent<NamedFallListener>("new"); });
    EventManager::OnLevelEndFall.Raise();
    runtime().LoadScene("Next");
    Step();
    EventManager::OnLevelEndFall.Raise();
    EXPECT_EQ(fallCalls, (std::vector<std::string>{"old 1", "old 2", "new"}));
    // Checks the list itself as well as the calls: the old entries must be removed, not merely
    // passed over.
    EXPECT_EQ(EventManager::OnLevelEndFall.ListenerCount(), 1u);
}

TEST_F(EventBusTest, InALevelTheFallEventReachesTheThreeFallHandlersAndTheAIFallEventNoOne) {
    OpenLevel(ContentLevel(1));
    auto* controller = scene().FindFirstActive<game::CharacterController>();
    auto* controllerAI = scene().FindFirstActive<game::CharacterControllerAI>();
    auto* levelEnd = game::LevelEndManager::Instance();
    // The pointers serve below as the identity of each listener, so the test stops here if one is
    // missing.
    ASSERT_TRUE(controller && controllerAI && levelEnd);
    const GameEvent& fall = EventManager::OnLevelEndFall;
    // A total of three, with one entry for each of the three handlers below, leaves no room for
    // another listener or a duplicate.
    EXPECT_EQ(fall.ListenerCount(), 3u);
    EXPECT_EQ(fall.CountOf<&game::LevelEndManager::LevelEndFallHandler>(levelEnd), 1);
    EXPECT_EQ(fall.CountOf<&game::CharacterController::Fall>(controller), 1);
    EXPECT_EQ(fall.CountOf<&game::CharacterControllerAI::Fall>(controllerAI), 1);
    // The AI's Fall hangs on the shared fall event checked above, so raising this one reaches
    // nobody.
    EXPECT_EQ(EventManager::OnLevelEndFallAI.ListenerCount(), 0u);
}

TEST_F(EventBusTest, ReplacingALevelSceneLeavesOnlyTheNewScenesListeners) {
    // Opening a level alone gives its listener count; the same level opened over another must give
    // the same, or the old scene left listeners behind.
    OpenLevel(ContentLevel(2));
    // The expected count is measured rather than written down, so it follows when a level gains or
    // loses listeners.
    const size_t fresh = EventManager::TotalListeners();
    ASSERT_GT(fresh, 0u);
    // An empty scene must bring the total to zero. Otherwise leftovers could be part of both
    // counts and the comparison at the end would not show them.
    Open([](engine::Scene&) {}, "Empty");
    EXPECT_EQ(EventManager::TotalListeners(), 0u);
    game::RegisterGameScenes(runtime(), game::ContentDir());
    runtime().LoadScene(game::LevelSceneName(1));
    // Lets level 1 run for 30 frames, so listeners added after the opening also have to be gone
    // once level 2 replaces it.
    Step(30);
    runtime().LoadScene(game::LevelSceneName(2));
    Step();
    EXPECT_EQ(runtime().scene()->name(), "Level2");
    EXPECT_EQ(EventManager::TotalListeners(), fresh);
}
