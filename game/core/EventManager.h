// The game's event bus: 24 named events that outlive every scene.
//
// A listener is an object plus a member function; two listeners are equal when both are the same.
// Register appends (duplicates are called twice), Remove drops every equal entry. Raise calls a
// snapshot of the list taken when the raise begins, in registration order: a listener registered
// during a raise is first called by the next raise, and one removed during a raise is still called
// by it if its turn has not come. Raising allocates nothing; registering copies the list.
#pragma once

#include "engine/core/math.h"

#include <functional>
#include <memory>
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
bool IsObserved();
}  // namespace detail

template <class... Args>
class BusEvent {
public:
    struct Listener {
        void* owner;
        void (*thunk)(void*, Args...);
        bool operator==(const Listener&) const = default;
    };

    explicit BusEvent(const char* name) : name_(name), listeners_(std::make_shared<const std::vector<Listener>>()) {}
    BusEvent(const BusEvent&) = delete;
    BusEvent& operator=(const BusEvent&) = delete;

    [[nodiscard]] const char* name() const { return name_; }

    /// Appends (owner, Method). `EventManager::OnMovePlayer.Register<&CharacterController::CharacterStart>(this)`.
    template <auto Method>
    void Register(typename detail::MemberOf<decltype(Method)>::Class* owner) {
        auto next = std::make_shared<std::vector<Listener>>(*listeners_);
        next->push_back(Make<Method>(owner));
        listeners_ = std::move(next);
    }

    /// Removes every entry equal to (owner, Method); nothing when there is none.
    template <auto Method>
    void Remove(typename detail::MemberOf<decltype(Method)>::Class* owner) {
        const Listener l = Make<Method>(owner);
        if (std::find(listeners_->begin(), listeners_->end(), l) == listeners_->end()) return;
        auto next = std::make_shared<std::vector<Listener>>(*listeners_);
        std::erase(*next, l);
        listeners_ = std::move(next);
    }

    void Raise(Args... args) {
        if (detail::IsObserved()) {
            if constexpr (sizeof...(Args) == 0)
                detail::NotifyRaise(name_, {});
            else
                detail::NotifyRaise(name_, detail::PayloadText(args...));
        }
        const std::shared_ptr<const std::vector<Listener>> snapshot = listeners_;
        for (const Listener& l : *snapshot) l.thunk(l.owner, args...);
    }

    [[nodiscard]] size_t ListenerCount() const { return listeners_->size(); }
    /// How many entries are (owner, Method).
    template <auto Method>
    [[nodiscard]] int CountOf(typename detail::MemberOf<decltype(Method)>::Class* owner) const {
        return static_cast<int>(std::count(listeners_->begin(), listeners_->end(), Make<Method>(owner)));
    }
    /// Whether any entry belongs to this owner.
    [[nodiscard]] bool HasOwner(const void* owner) const {
        return std::any_of(listeners_->begin(), listeners_->end(), [owner](const Listener& l) { return l.owner == owner; });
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

    const char* name_;
    std::shared_ptr<const std::vector<Listener>> listeners_;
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

/// The events, in declared order. They are created together on first use and never replaced.
struct EventManager {
    EventManager() = delete;

    static GameEvent OnNewInputKey;
    static GameEvent OnDeleteKey;
    static GameEvent OnMovePlayer;
    static GameEvent OnStopPlayer;
    static GameEvent OnMovePlayerStack;
    static GameEvent OnGameStart;
    static GameEvent OnGameRestart;
    static GameEvent OnLevelEnd;
    static GameEvent OnLevelEndFall;
    static GameEvent OnLevelFinish;
    static GameEvent OnLevelSuccess;
    static GameEvent OnLevelFail;
    static GameEvent OnBoxDropped;
    static GameEvent OnCheeringText;
    static DiamondCollectEvent OnCollectDiamond;
    static NewLetterEvent OnNewLetter;
    static UpdateLineEvent OnUpdateLine;
    static GameEvent OnCheckWord;
    static GameEvent OnMovePlayerAI;
    static GameEvent OnLevelEndAI;
    static GameEvent OnLevelFinishAI;
    static GameEvent OnLevelEndFallAI;
    static GameEvent OnBoxDroppedAI;
    static GameEvent OnNewInputAI;

    /// Listener entries on all 24 events together (the soak test checks what a scene leaves behind).
    [[nodiscard]] static size_t TotalListeners();
    /// Installs the observer of every raise; an empty function removes it.
    static void SetRaiseObserver(RaiseObserver observer);
};

}  // namespace game
