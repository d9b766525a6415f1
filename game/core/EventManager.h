// The game's event bus: named events that outlive every scene, declared once in SPELLRACE_BUS_EVENTS.
//
// A listener is an object plus a member function; two listeners are equal when both are the same.
// Register appends (duplicates are called twice), Remove drops every equal entry. Raise calls a
// snapshot of the list taken when the raise begins, in registration order: a listener registered
// during a raise is first called by the next raise, and one removed during a raise is still called
// by it if its turn has not come. Raising allocates nothing and touches no shared counter, so it
// costs the same in a process with threads; only a change made during a raise copies the list.
#pragma once

#include "engine/core/math.h"

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

/// Observes every raise (the trace); `payload` is a printable form of the payload, or empty.
using RaiseObserver = std::function<void(const char* event, const std::string& payload)>;

namespace detail {
template <class M>
struct MemberOf;
template <class C, class... A>
struct MemberOf<void (C::*)(A...)> {
    using Class = C;
};
std::string PayloadText(engine::GameObject* obj);
std::string PayloadText(engine::Vec2 p);
std::string PayloadText(engine::Vec3 p);
void NotifyRaise(const char* event, const std::string& payload);
/// Whether a raise observer is installed; read on every raise, so it is a plain flag.
inline bool observed = false;
}  // namespace detail

template <class... Args>
class BusEvent {
public:
    struct Listener {
        void* owner;
        void (*thunk)(void*, Args...);
        bool operator==(const Listener&) const = default;
    };

    explicit BusEvent(const char* name) : name_(name) {}
    BusEvent(const BusEvent&) = delete;
    BusEvent& operator=(const BusEvent&) = delete;

    [[nodiscard]] const char* name() const { return name_; }

    /// Appends (owner, Method). `EventManager::OnMovePlayer.Register<&CharacterController::CharacterStart>(this)`.
    template <auto Method>
    void Register(typename detail::MemberOf<decltype(Method)>::Class* owner) {
        Add(Make<Method>(owner));
    }

    /// Removes every entry equal to (owner, Method); nothing when there is none.
    template <auto Method>
    void Remove(typename detail::MemberOf<decltype(Method)>::Class* owner) {
        Drop(Make<Method>(owner));
    }

    void Raise(Args... args) {
        if (detail::observed) {
            if constexpr (sizeof...(Args) == 0)
                detail::NotifyRaise(name_, {});
            else
                detail::NotifyRaise(name_, detail::PayloadText(args...));
        }
        // The snapshot is the list's storage as it is now: changes made while raising go to a copy.
        const Listener* const first = listeners_.data();
        const size_t count = listeners_.size();
        const RaiseScope scope(*this);
        for (size_t i = 0; i < count; ++i) first[i].thunk(first[i].owner, args...);
    }

    [[nodiscard]] size_t ListenerCount() const { return listeners_.size(); }
    /// How many entries are (owner, Method).
    template <auto Method>
    [[nodiscard]] int CountOf(typename detail::MemberOf<decltype(Method)>::Class* owner) const {
        return static_cast<int>(std::count(listeners_.begin(), listeners_.end(), Make<Method>(owner)));
    }

private:
    template <auto Method>
    static void Thunk(void* owner, Args... args) {
        using C = typename detail::MemberOf<decltype(Method)>::Class;
        (static_cast<C*>(owner)->*Method)(args...);
    }
    template <auto Method>
    static Listener Make(typename detail::MemberOf<decltype(Method)>::Class* owner) {
        return Listener{static_cast<void*>(owner), &Thunk<Method>};
    }
    // The list's changes, once per kind of payload rather than once per handler.
    void Add(Listener l) {
        KeepWalkedList();
        listeners_.push_back(l);
    }
    void Drop(Listener l) {
        if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) return;
        KeepWalkedList();
        std::erase(listeners_, l);
    }

    /// Counts the raises under way; the lists they walk are freed when the outermost one ends.
    struct RaiseScope {
        explicit RaiseScope(BusEvent& e) : event(e) { ++event.raising_; }
        ~RaiseScope() {
            if (--event.raising_ == 0) event.walked_.clear();
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;
        BusEvent& event;
    };

    /// Before a change during a raise: the list being walked is set aside untouched, and the
    /// change is made to a copy of it.
    void KeepWalkedList() {
        if (raising_ == 0) return;
        std::vector<Listener> copy = listeners_;
        walked_.push_back(std::move(listeners_));
        listeners_ = std::move(copy);
    }

    const char* name_;
    std::vector<Listener> listeners_;
    int raising_ = 0;
    std::vector<std::vector<Listener>> walked_;  ///< lists that raises under way still walk
};

/// The bus event without a payload.
using GameEvent = BusEvent<>;

/// OnNewLetter: the letter dot under the finger.
class NewLetterEvent : public BusEvent<engine::GameObject*> {
public:
    using BusEvent::BusEvent;
};
/// OnUpdateLine: the cursor dot's anchored position.
class UpdateLineEvent : public BusEvent<engine::Vec2> {
public:
    using BusEvent::BusEvent;
};
/// OnCollectDiamond: the world position of the collected diamond.
class DiamondCollectEvent : public BusEvent<engine::Vec3> {
public:
    using BusEvent::BusEvent;
};

/// Every bus event, in declared order, as X(class, name): the one list that the declarations, the
/// definitions, the listener count and the tests are made from. The name is the event's name in the trace.
#define SPELLRACE_BUS_EVENTS(X)              \
    X(GameEvent, OnNewInputKey)              \
    X(GameEvent, OnDeleteKey)                \
    X(GameEvent, OnMovePlayer)               \
    X(GameEvent, OnStopPlayer)               \
    X(GameEvent, OnMovePlayerStack)          \
    X(GameEvent, OnGameStart)                \
    X(GameEvent, OnGameRestart)              \
    X(GameEvent, OnLevelEnd)                 \
    X(GameEvent, OnLevelEndFall)             \
    X(GameEvent, OnLevelFinish)              \
    X(GameEvent, OnLevelSuccess)             \
    X(GameEvent, OnLevelFail)                \
    X(GameEvent, OnBoxDropped)               \
    X(GameEvent, OnCheeringText)             \
    X(DiamondCollectEvent, OnCollectDiamond) \
    X(NewLetterEvent, OnNewLetter)           \
    X(UpdateLineEvent, OnUpdateLine)         \
    X(GameEvent, OnCheckWord)                \
    X(GameEvent, OnMovePlayerAI)             \
    X(GameEvent, OnLevelEndAI)               \
    X(GameEvent, OnLevelFinishAI)            \
    X(GameEvent, OnLevelEndFallAI)           \
    X(GameEvent, OnBoxDroppedAI)             \
    X(GameEvent, OnNewInputAI)

/// The events, in declared order. They are created together on first use and never replaced.
struct EventManager {
    EventManager() = delete;

#define SPELLRACE_DECLARE_EVENT(Class, Name) static Class Name;
    SPELLRACE_BUS_EVENTS(SPELLRACE_DECLARE_EVENT)
#undef SPELLRACE_DECLARE_EVENT

    /// Calls `visit(event)` for every event, in declared order (`visit` takes each event's own class).
    template <class Visit>
    static void ForEach(Visit&& visit) {
#define SPELLRACE_VISIT_EVENT(Class, Name) visit(Name);
        SPELLRACE_BUS_EVENTS(SPELLRACE_VISIT_EVENT)
#undef SPELLRACE_VISIT_EVENT
    }

    /// Listener entries on all events together (the soak test checks what a scene leaves behind).
    [[nodiscard]] static size_t TotalListeners();
    /// Installs the observer of every raise; an empty function removes it.
    static void SetRaiseObserver(RaiseObserver observer);
};

}  // namespace game
