// A component's subscription list: connected while the component is live, in the order components
// go live, with the bus's rules for changes made during a raise.
#include "support/GameTest.h"

#include "game/core/EventManager.h"
#include "game/core/Subscriptions.h"

#include <functional>
#include <string>
#include <vector>

using game::EventManager;
using game::Listens;
using game::On;
using game::Subscriptions;
using game::testing::GameTest;

namespace {

// Shared by all ears, so the order of the names is the order of the calls across components. It
// has to be cleared before a raise whose result is compared.
std::vector<std::string> heard;

/// Notes its name when it hears OnCheckWord, and its name and "!" on OnGameStart; `during` runs
/// inside its OnCheckWord call.
struct Ear : engine::Component {
    explicit Ear(std::string n) : name(std::move(n)) {}
    std::string name;
    // Empty unless a test sets it. It runs after the name has been noted, so whatever it changes
    // cannot undo its own ear's entry.
    std::function<void()> during;
    // -1 means the callback has not run, which keeps that apart from a count of 0.
    int connectedInOnEnable = -1, connectedInOnDisable = -1;

    void Check() {
        heard.push_back(name);
        if (during) during();
    }
    void Started() { heard.push_back(name + "!"); }
    // Counts the entries of this method on this one ear, not all listeners of the event.
    [[nodiscard]] int Connected() { return EventManager::OnCheckWord.CountOf<&Ear::Check>(this); }

    void OnEnable() override { connectedInOnEnable = Connected(); }
    void OnDisable() override { connectedInOnDisable = Connected(); }

    Subscriptions subscriptions{
        this, Listens<On<EventManager::OnCheckWord, &Ear::Check>, On<EventManager::OnGameStart, &Ear::Started>>};
};

class SubscriptionsTest : public GameTest {
protected:
    void SetUp() override {
        heard.clear();
        Open([this](engine::Scene& s) {
            // This only appends, so a test that calls SetUp again must clear `ears` first, or a(),
            // b() and c() would still point into the replaced scene.
            for (const char* n : {"a", "b", "c"}) ears.push_back(&s.CreateObject(n).AddComponent<Ear>(n));
        });
    }
    /// Raises OnCheckWord and returns what was heard.
    std::vector<std::string> Raise() {
        heard.clear();
        EventManager::OnCheckWord.Raise();
        // Returns a copy, so the next raise can clear `heard` without changing a result already
        // taken.
        return heard;
    }
    Ear& a() { return *ears[0]; }
    Ear& b() { return *ears[1]; }
    Ear& c() { return *ears[2]; }
    std::vector<Ear*> ears;
};

using Strings = std::vector<std::string>;

TEST_F(SubscriptionsTest, ComponentsListenWhileLiveInTheOrderTheyWentLive) {
    struct Case {
        const char* what;
        std::function<void()> change;
        Strings first, second;  ///< heard by the raise after the change and by the one after that
    };
    const Case cases[] = {
        {"as enabled, in creation order", [] {}, {"a", "b", "c"}, {"a", "b", "c"}},
        {"disabled, then enabled again: at the back",
         [this] {
             b().SetEnabled(false);
             EXPECT_EQ(Raise(), (Strings{"a", "c"}));
             b().SetEnabled(true);
         },
         {"a", "c", "b"},
         {"a", "c", "b"}},
        {"its object deactivated", [this] { a().gameObject().SetActive(false); }, {"b", "c"}, {"b", "c"}},
        {"destroyed: heard until the end of the frame",
         [this] {
             scene().Destroy(b().gameObject());
             EXPECT_EQ(Raise(), (Strings{"a", "b", "c"}));
             Step();
         },
         {"a", "c"},
         {"a", "c"}},
        {"enabled during a raise: first heard by the next one",
         [this] {
             c().SetEnabled(false);
             a().during = [this] { c().SetEnabled(true); };
         },
         {"a", "b"},
         {"a", "b", "c"}},
        {"disabled during a raise before its turn: still heard by that raise",
         [this] { a().during = [this] { c().SetEnabled(false); }; },
         {"a", "b", "c"},
         {"a", "b"}},
        {"disabled during a raise after its turn",
         [this] { c().during = [this] { a().SetEnabled(false); }; },
         {"a", "b", "c"},
         {"b", "c"}},
        {"destroyed during a raise",
         [this] { a().during = [this] { scene().Destroy(b().gameObject()); }; },
         {"a", "b", "c"},
         {"a", "b", "c"}},
        {"dropped from one event: the others still heard",
         [this] {
             b().subscriptions.Drop(EventManager::OnCheckWord);
             heard.clear();
             EventManager::OnGameStart.Raise();
             EXPECT_EQ(heard, (Strings{"a!", "b!", "c!"}));
         },
         {"a", "c"},
         {"a", "c"}},
        {"dropped, disabled and enabled: connected on both again",
         [this] {
             b().subscriptions.Drop(EventManager::OnCheckWord);
             b().SetEnabled(false);
             b().SetEnabled(true);
             heard.clear();
             EventManager::OnGameStart.Raise();
             EXPECT_EQ(heard, (Strings{"a!", "c!", "b!"}));
         },
         {"a", "c", "b"},
         {"a", "c", "b"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ears.clear();
        SetUp();
        k.change();
        EXPECT_EQ(Raise(), k.first);
        EXPECT_EQ(Raise(), k.second);
    }
}

TEST_F(SubscriptionsTest, AComponentIsConnectedInItsOwnOnEnableAndNoLongerInItsOnDisable) {
    EXPECT_EQ(a().connectedInOnEnable, 1);
    a().SetEnabled(false);
    EXPECT_EQ(a().connectedInOnDisable, 0);
    a().SetEnabled(true);
    a().SetEnabled(true);  // already enabled: no second entry
    EXPECT_EQ(a().Connected(), 1);
}

TEST_F(SubscriptionsTest, AReplacedSceneLeavesNoSubscriptionBehind) {
    // Three ears with two events each make six.
    EXPECT_EQ(EventManager::TotalListeners(), 6u);
    Open([](engine::Scene&) {}, "Empty");
    EXPECT_EQ(EventManager::TotalListeners(), 0u);
}

/// Listens to OnCheckWord only between its own Connect and Disconnect calls.
struct HandEar : engine::Component {
    int calls = 0;
    void Check() { ++calls; }
    Subscriptions keys{this, Listens<On<EventManager::OnCheckWord, &HandEar::Check>>, Subscriptions::ByHand{}};
};

TEST_F(SubscriptionsTest, AListConnectedByHandFollowsItsCallsAndGoesWithItsOwner) {
    HandEar* ear = nullptr;
    // Replaces the scene from SetUp, so a, b and c no longer listen and the final count of the
    // whole event can be zero.
    Open([&](engine::Scene& s) { ear = &s.CreateObject("hand").AddComponent<HandEar>(); });
    const auto entries = [&] { return EventManager::OnCheckWord.CountOf<&HandEar::Check>(ear); };
    EXPECT_EQ(entries(), 0) << "not connected by being enabled";
    // Connect does not look for an existing entry, so two calls make two entries; the single
    // Disconnect below removes both.
    ear->keys.Connect();
    ear->keys.Connect();  // as Register: a second entry
    EXPECT_EQ(entries(), 2);
    ear->SetEnabled(false);
    EXPECT_EQ(entries(), 2) << "not dropped by being disabled";
    ear->keys.Disconnect();
    EXPECT_EQ(entries(), 0);
    // Connected once more so that destroying the owner has an entry to remove.
    ear->keys.Connect();
    scene().Destroy(ear->gameObject());
    Step();
    EXPECT_EQ(EventManager::OnCheckWord.ListenerCount(), 0u) << "its owner destroyed, the list is gone with it";
}

}  // namespace
