// Connecting and disconnecting a component's subscription table.
#include "game/core/Subscriptions.h"

namespace game {

Subscriptions::Subscriptions(engine::Component* owner, std::span<const Subscription> table)
    : owner_(*owner), table_(table), followsLive_(true) {
    owner_.SetLiveBinding(this);
}

Subscriptions::Subscriptions(engine::Component* owner, std::span<const Subscription> table, ByHand)
    : owner_(*owner), table_(table), followsLive_(false) {}

Subscriptions::~Subscriptions() {
    Disconnect();
    // A by-hand list never installed itself as the owner's live binding, so it must not clear one
    // here.
    if (followsLive_) owner_.SetLiveBinding(nullptr);
}

void Subscriptions::Connect() {
    connected_ = true;
    for (const Subscription& s : table_) s.connect(owner_);
}

void Subscriptions::Disconnect() {
    // Lets the destructor run after a disable without removing the entries twice.
    if (!connected_) return;
    connected_ = false;
    for (const Subscription& s : table_) s.disconnect(owner_);
}

// Entries match by the event object's address. connected_ stays set, so a later Disconnect still
// goes through the whole table, dropped entries included.
void Subscriptions::DropOn(const void* event) {
    for (const Subscription& s : table_)
        if (s.event == event) s.disconnect(owner_);
}

}  // namespace game
