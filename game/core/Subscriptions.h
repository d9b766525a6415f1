// A component's bus subscriptions, stated once beside its handlers: connected while the component is
// live, dropped when it is disabled or destroyed, so no OnEnable/OnDisable pair has to mirror them.
#pragma once

#include "engine/scene/component.h"
#include "game/core/EventManager.h"

#include <span>

namespace game {

/// One (event, handler) entry of a subscription table; made by `On`.
struct Subscription {
    const void* event;
    void (*connect)(engine::Component& owner);
    void (*disconnect)(engine::Component& owner);
};

/// The entry that registers `Method` of the owner on `Event`:
/// `On<EventManager::OnLevelEnd, &Box::LevelEndHandler>`.
template <auto& Event, auto Method>
struct On {
    using Owner = typename detail::MemberOf<decltype(Method)>::Class;
    static void Connect(engine::Component& owner) { Event.template Register<Method>(&static_cast<Owner&>(owner)); }
    static void Disconnect(engine::Component& owner) { Event.template Remove<Method>(&static_cast<Owner&>(owner)); }
    static constexpr Subscription entry{&Event, &Connect, &Disconnect};
};

/// A subscription table, in the order its entries are registered: `Listens<On<...>, On<...>>`.
template <class... Entries>
inline constexpr Subscription Listens[] = {Entries::entry...};

/// A component's subscriptions to the bus. Connecting registers every entry in table order, exactly
/// as the same Register calls would: the listeners of an event run in the order their components
/// connected, and the bus's raise rules hold (connected during a raise: first called by the next
/// raise; disconnected during a raise: still called by it if its turn has not come). Disconnecting
/// removes every entry. Nothing here allocates.
class Subscriptions final : engine::LiveBinding {
public:
    /// Marks a list that its owner connects and disconnects itself.
    struct ByHand {};

    /// Follows the owner's live state: connected just before each OnEnable, disconnected just before
    /// each OnDisable. A member of the owner: `Subscriptions subscriptions{this, Listens<...>};`.
    Subscriptions(engine::Component* owner, std::span<const Subscription> table);
    /// Connected and disconnected by the owner's own calls only.
    Subscriptions(engine::Component* owner, std::span<const Subscription> table, ByHand);
    /// Disconnects a list still connected (a component destroyed without being disabled).
    ~Subscriptions();
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;

    /// Registers every entry, in table order; connecting again registers them again, as Register does.
    void Connect();
    /// Removes every entry; nothing when not connected.
    void Disconnect();
    /// Removes this list's entries on `event` alone, ahead of the rest; the next Connect registers them again.
    template <class Event>
    void Drop(const Event& event) {
        DropOn(&event);
    }

private:
    void Bind() override { Connect(); }
    void Unbind() override { Disconnect(); }
    void DropOn(const void* event);

    engine::Component& owner_;
    std::span<const Subscription> table_;
    bool followsLive_;
    bool connected_ = false;
};

}  // namespace game
